/*
 * Lists the competitions that AvailableConcorsi draws from the import list and preselects the one
 * whose code is stored under "CodConcorso". OK or a double-click runs Choose. Choose stores the
 * chosen code, sets the global data file and edition title from the matching entry, then closes
 * and opens the setup window. Every close goes through closeEvent and reports to the import
 * navigation.
 */
#include "import/frmSelConcorso.h"

#include "import/ImportNavigation.h"
#include "import/ImportSteps.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Preferences.h"
#include "platform/qt/QtText.h"
#include "platform/qt/Screen.h"
#include "state/ModGlobal.h"
#include "trainer/Navigation.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

namespace sq {

frmSelConcorso::frmSelConcorso(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName("frmSelConcorso");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Selezione del concorso"));
    setFixedSize(TwipsToPixelsX(7425), TwipsToPixelsY(4005));
    const QFont text = DesignFont("Arial", 8.25);

    lvLista_ = new QTreeWidget(this);
    lvLista_->setObjectName("lvLista");
    lvLista_->setFont(text);
    lvLista_->setRootIsDecorated(false);
    lvLista_->setAllColumnsShowFocus(true);
    lvLista_->setHeaderLabels({QStringLiteral("Codice"), QStringLiteral("Descrizione")});
    PlaceTwips(lvLista_, 120, 120, 7185, 3075);
    // The code column is 1200 twips wide and the description takes the rest.
    lvLista_->header()->resizeSection(0, TwipsToPixelsX(1200));
    lvLista_->header()->setStretchLastSection(true);

    auto* cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    PlaceTwips(cmdOK, 4080, 3360, 1575, 450);
    auto* cmdAnnulla = new QPushButton(QStringLiteral("Esci"), this);
    cmdAnnulla->setObjectName("cmdAnnulla");
    PlaceTwips(cmdAnnulla, 5730, 3360, 1575, 450);
    connect(cmdOK, &QPushButton::clicked, this, &frmSelConcorso::Choose);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QWidget::close);
    // Choose takes no arguments, so the signal's item and column are dropped. Choose works from
    // the current item instead.
    connect(lvLista_, &QTreeWidget::itemDoubleClicked, this, &frmSelConcorso::Choose);

    ImportList list;
    std::string error;
    LoadImportList(list, error);
    concorsi_ = AvailableConcorsi(list);
    // Codes are trimmed on both sides before the comparison, so padded codes still match. If two
    // rows share the stored code, the later one ends up current.
    const QString stored = GetSetting("CodConcorso", "").trimmed();
    for (const auto& c : concorsi_) {
        auto* row = new QTreeWidgetItem(lvLista_, {ToQString(c.Codice), ToQString(c.Descrizione)});
        if (ToQString(c.Codice).trimmed() == stored) {
            lvLista_->setCurrentItem(row);
        }
    }
    // With no stored choice among them the first row is offered, so that "OK" chooses one.
    if (!lvLista_->currentItem() && lvLista_->topLevelItemCount() > 0) {
        lvLista_->setCurrentItem(lvLista_->topLevelItem(0));
    }
}

void frmSelConcorso::Choose() {
    const QTreeWidgetItem* row = lvLista_->currentItem();
    if (!row) {
        return;
    }
    // The row text is the only link back to its entry, so the trimmed code is matched against
    // concorsi_ again.
    const std::string code = FromQString(row->text(0).trimmed());
    std::string nomeFile;
    for (const auto& c : concorsi_) {
        if (FromQString(ToQString(c.Codice).trimmed()) != code) {
            continue;
        }
        // A code that changes puts the topic choice back to all topics: the new bank's topics
        // are others.
        if (GetSetting("CodConcorso", "").trimmed() != ToQString(code)) {
            SaveSetting("Argomento", "0");
        }
        SaveSetting("CodConcorso", ToQString(code));
        nomeFile = c.NomeFile;
        g_sFileDati = c.NomeFile;
        // The title is kTitoloEdizione, then " - ", then the chosen competition's description.
        g_sTitoloEdizione = std::string(kTitoloEdizione) + " - " + c.Descrizione;
        break;
    }
    // If no entry matched, nothing was saved and the window stays open. A matching entry with an
    // empty NomeFile has already updated the settings and globals, yet the window still stays
    // open.
    if (nomeFile.empty()) {
        return;
    }
    close();
    ShowSetupWindow();
}

void frmSelConcorso::closeEvent(QCloseEvent* event) {
    // Not QDialog's: it would reject(), which closes again.
    QWidget::closeEvent(event);
    ImportWindowClosed();
}

} // namespace sq
