// The content options: topic, official number and difficulty beside each question.
#include "platform/qt/Fonts.h"
#include "platform/qt/Screen.h"
#include "printwizard/WizardPages.h"
#include "printwizard/WizardState.h"

#include <QCheckBox>

namespace sq::wizard {

// Three checkboxes, 480 twips apart, one for each detail that can be printed beside a question.
ucsOpzioni1::ucsOpzioni1(QWidget* parent) : WizardPage(parent) {
    Title(QStringLiteral("Personalizza il contenuto del documento:"), 780, 630);
    auto box = [this](const char* name, const QString& text, int top) {
        auto* b = new QCheckBox(text, this);
        b->setObjectName(name);
        b->setFont(DesignFont("Arial", 12));
        QPalette p = b->palette();
        // Light text colour so the labels can be read on the blue page.
        p.setColor(QPalette::WindowText, QColor(224, 224, 224));
        b->setPalette(p);
        PlaceTwips(b, 780, top, 5985, 300);
        return b;
    };
    ckArgomenti_ = box("ckArgomenti",
                       QStringLiteral("Scrivi l'argomento accanto al testo della domanda"), 1590);
    ckNumeri_ = box("ckNumeri",
                    QStringLiteral("Riporta il numero identificativo di ciascuna domanda"), 2070);
    ckDifficolta_ =
        box("ckDifficolta", QStringLiteral("Riporta il livello di difficoltà di ciascuna domanda"),
            2550);
}

QString ucsOpzioni1::AHeader() const {
    return QStringLiteral("Opzioni");
}
QString ucsOpzioni1::ADescription() const {
    return QStringLiteral("Indicare le impostazioni del documento");
}

// The boxes are reloaded from the globals on every visit. Changes made before moving back are
// lost, because only Validate, which runs on move-on, saves them.
void ucsOpzioni1::Enter() {
    ckArgomenti_->setChecked(g_bMostraArgomenti);
    ckNumeri_->setChecked(g_bMostraCodici);
    ckDifficolta_->setChecked(g_bMostraDifficolta);
    ckArgomenti_->setVisible(true);
    ckDifficolta_->setVisible(true);
}

// Never refuses: it copies the three boxes into the globals, which therefore change only when the
// user moves on from this page.
bool ucsOpzioni1::Validate() {
    g_bMostraArgomenti = ckArgomenti_->isChecked();
    g_bMostraCodici = ckNumeri_->isChecked();
    g_bMostraDifficolta = ckDifficolta_->isChecked();
    return true;
}

} // namespace sq::wizard
