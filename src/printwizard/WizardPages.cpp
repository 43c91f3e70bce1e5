/*
 * Gives every page its shared look and builds the pages that only show text. WizardPage paints
 * each page blue, sizes it to 7920×4005 twips and hides it. Title and Text place labels in twips
 * on the page. CreatePages makes all seven pages in the frame's order. The text-only pages supply
 * just a header and a description, and ucsFine also brings the window forward each time it is
 * entered.
 */
#include "printwizard/WizardPages.h"

#include "platform/qt/DesignLabel.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Screen.h"
#include "printwizard/WizardState.h"

#include <QLabel>

namespace sq::wizard {

namespace {

const QColor kPageColour(0, 96, 160);
const QColor kBodyColour(224, 224, 224);

} // namespace

WizardPage::WizardPage(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kPageColour);
    setPalette(p);
    PlaceTwips(this, 0, 0, 7920, 4005);
    // Pages start hidden because the frame shows one page at a time.
    hide();
}

QLabel* WizardPage::Title(const QString& text, int left, int top, const QColor& colour) {
    return DesignLabel(this, text, left, top, DesignFont("Arial", 14.25, true), colour, "lbTitolo");
}

QLabel* WizardPage::Text(const QString& text, int left, int top, int width) {
    QLabel* label = DesignLabel(this, text, left, top, DesignFont("Arial", 12), kBodyColour);
    // Text wraps only when the width is positive; adjustSize then sets the height to fit the
    // wrapped lines. A width of 0 leaves the label as DesignLabel made it.
    if (width > 0) {
        label->setWordWrap(true);
        label->setFixedWidth(TwipsToPixelsX(width));
        label->adjustSize();
    }
    return label;
}

std::vector<QWidget*> CreatePages(QWidget* container) {
    // The frame's page n is element n − 1, so page 1 is ucsStartup and page 7 is ucsFine.
    std::vector<QWidget*> pages{new ucsStartup(container),  new ucsIntro(container),
                                new ucsFormato(container),  new ucsOpzioni1(container),
                                new ucsConferma(container), new ucsElab(container),
                                new ucsFine(container)};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Names count from 0, so the frame's page 1 is "ucStep0" and page 7 is "ucStep6".
        pages[i]->setObjectName(QStringLiteral("ucStep%1").arg(i));
    }
    return pages;
}

// ---- The pages that only show texts ----

ucsIntro::ucsIntro(QWidget* parent) : WizardPage(parent) {
    Title(QStringLiteral("Benvenuto in Stampatest!"), 780, 630);
    Text(QStringLiteral("Stampatest è lo strumento sviluppato da Studiaquiz che ti permette di "
                        "creare e stampare i tuoi quiz in ordine sempre casuale, per esercitarti "
                        "anche senza PC."),
         780, 1170, 5925);
}
QString ucsIntro::AHeader() const {
    return QStringLiteral("Introduzione");
}
QString ucsIntro::ADescription() const {
    // The product title is appended, giving "Benvenuto in StampatestVrx2010!".
    return QStringLiteral("Benvenuto in ") + kProductTitle + "!";
}

ucsConferma::ucsConferma(QWidget* parent) : WizardPage(parent) {
    Title(QStringLiteral("Clicca su \"Avanti\" per creare il documento!"), 780, 630);
    Text(QStringLiteral("Sono state raccolte tutte le informazioni necessarie per generare "
                        "l'elenco dei quesiti."),
         780, 1170, 6360);
    Text(QStringLiteral("Verrà creato un documento Word, che potrai stampare, inviare, "
                        "registrare su disco, ecc..."),
         780, 1920, 6360);
}
QString ucsConferma::AHeader() const {
    return QStringLiteral("Clicca su Avanti!");
}
QString ucsConferma::ADescription() const {
    return QStringLiteral("Tutto è pronto per la generazione del documento");
}

ucsFine::ucsFine(QWidget* parent) : WizardPage(parent) {
    Title(QStringLiteral("Operazione conclusa!"), 780, 630);
    Text(QStringLiteral("Clicca su \"Fine\" per uscire dal programma."), 780, 1170);
}
QString ucsFine::AHeader() const {
    return QStringLiteral("Fine operazione");
}
QString ucsFine::ADescription() const {
    return QStringLiteral("Arrivederci al prossimo documento!");
}
// This runs on every showing of the end page: it activates the top-level window and gives it
// keyboard focus.
void ucsFine::Enter() {
    if (QWidget* w = window()) {
        w->activateWindow();
        w->setFocus();
    }
}

} // namespace sq::wizard
