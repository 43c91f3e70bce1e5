/*
 * Lets the user point at one file of the set saved by hand, checks that the file's folder holds
 * every file the import list expects, and on success closes itself and opens the conversion window
 * on that folder. Avanti runs the file dialog and then Verifica. Verifica stores the folder in
 * sourceFolder_ only when the check passes, so Avanti reads it back right after. Every close,
 * whether from Esci, the title bar, Escape or Avanti, goes through closeEvent, which tells the
 * import navigation that this window is gone.
 */
#include "import/frmImpSelezionaCartella.h"

#include "import/ImportNavigation.h"
#include "import/ImportSteps.h"
#include "platform/MessageBox.h"
#include "platform/qt/FileDialog.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Screen.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace sq {

frmImpSelezionaCartella::frmImpSelezionaCartella(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName("frmImpSelezionaCartella");
    // The window is deleted once it closes, which is why Avanti copies sourceFolder_ before
    // calling close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Selezione cartella contenente i file"));
    setFixedSize(TwipsToPixelsX(6600), TwipsToPixelsY(2700));
    const QFont text = DesignFont("Arial", 8.25);
    const QFont bold = DesignFont("Arial", 8.25, true);

    // The placeholder is filled in before the text reaches the label.
    auto* lbHeader1 = new QLabel(
        QStringLiteral("Ti verrà ora chiesto di selezionare uno qualsiasi dei file che hai "
                       "scaricato dal sito Internet %ente.")
            .replace(QStringLiteral("%ente"), QStringLiteral("del MEF")),
        this);
    lbHeader1->setObjectName("lbHeader1");
    lbHeader1->setWordWrap(true);
    lbHeader1->setFont(bold);
    PlaceTwips(lbHeader1, 240, 240, 6120, 720);
    auto* label2 =
        new QLabel(QStringLiteral("Clicca sul bottone \"Avanti\" per continuare."), this);
    label2->setObjectName("Label2");
    label2->setFont(text);
    PlaceTwips(label2, 240, 1080, 6120, 300);

    auto* cmdAvanti = new QPushButton(QStringLiteral("Avanti >"), this);
    cmdAvanti->setObjectName("cmdAvanti");
    cmdAvanti->setFont(bold);
    cmdAvanti->setDefault(true);
    PlaceTwips(cmdAvanti, 3060, 1920, 1635, 450);
    connect(cmdAvanti, &QPushButton::clicked, this, &frmImpSelezionaCartella::Avanti);
    auto* cmdEsci = new QPushButton(QStringLiteral("Esci"), this);
    cmdEsci->setObjectName("cmdEsci");
    cmdEsci->setFont(text);
    PlaceTwips(cmdEsci, 4800, 1920, 1635, 450);
    connect(cmdEsci, &QPushButton::clicked, this, &QWidget::close);
}

bool frmImpSelezionaCartella::Verifica(const std::filesystem::path& nomeFile) {
    try {
        ImportList list;
        std::string error;
        // A failed load is thrown so that it gets the same "unexpected error" message as any other
        // exception raised while checking. Both failure paths return false and leave sourceFolder_
        // unchanged.
        if (!LoadImportList(list, error)) {
            throw std::runtime_error(error);
        }
        // Only the folder counts; which file of the set was picked makes no difference.
        const std::filesystem::path folder = nomeFile.parent_path();
        const std::vector<std::string> missing = MissingFiles(folder, list);
        if (!missing.empty()) {
            ShowMessage({MissingFilesMessage(missing), "Attenzione!", MessageIcon::Error,
                         MessageButtons::Ok, MessageAnswer::Ok});
            return false;
        }
        sourceFolder_ = folder;
        return true;
    } catch (const std::exception& e) {
        ShowMessage({std::string("Errore inaspettato durante la verifica dei file: ") + e.what(),
                     "Attenzione!", MessageIcon::Error, MessageButtons::Ok, MessageAnswer::Ok});
        return false;
    }
}

void frmImpSelezionaCartella::Avanti() {
    const std::filesystem::path nomeFile =
        AskFileName(this, {false, QStringLiteral("Seleziona uno dei file PDF dei quiz"),
                           QStringLiteral("File PDF (*.PDF)|*.pdf")});
    // An empty path means the dialog was cancelled. In that case, as after a failed check, the
    // window stays open for another try.
    if (nomeFile.empty() || !Verifica(nomeFile)) {
        return;
    }
    const std::filesystem::path source = sourceFolder_;
    close();
    ShowConversionWindow(source);
}

void frmImpSelezionaCartella::closeEvent(QCloseEvent* event) {
    // Not QDialog's: it would reject(), which closes again.
    QWidget::closeEvent(event);
    // Runs for every close, so the navigation hears of each closing of this window.
    ImportWindowClosed();
}

} // namespace sq
