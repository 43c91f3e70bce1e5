/*
 * Runs the download window. Avanti makes sure the documents folder exists, reads the import list
 * and downloads each listed file into that folder, updating the labels and the bar through two
 * callbacks. While the download runs both buttons are disabled, and working_ makes closeEvent
 * ignore close requests, including the title-bar close button. Any failure shows a warning and
 * closes the window; success closes it and opens the conversion window on the documents folder.
 */
#include "import/frmImpInternet.h"

#include "import/ImportDownload.h"
#include "import/ImportNavigation.h"
#include "netutil/NTGlobal.h"
#include "platform/MessageBox.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/QtText.h"
#include "platform/qt/Screen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace sq {

namespace {

void Warn(const std::string& text) {
    ShowMessage({text, "Attenzione!", MessageIcon::Error, MessageButtons::Ok, MessageAnswer::Ok});
}

} // namespace

frmImpInternet::frmImpInternet(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName("frmImpInternet");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Scaricamento file da Internet"));
    setFixedSize(TwipsToPixelsX(6600), TwipsToPixelsY(3330));
    const QFont text = DesignFont("Arial", 8.25);
    const QFont bold = DesignFont("Arial", 8.25, true);

    lbHeader_ = new QLabel(QStringLiteral("Attiva il collegamento a Internet, quindi premi "
                                          "\"Avanti\" per procedere."),
                           this);
    lbHeader_->setObjectName("lbHeader");
    lbHeader_->setWordWrap(true);
    lbHeader_->setFont(bold);
    PlaceTwips(lbHeader_, 240, 240, 6120, 480);

    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame1");
    PlaceTwips(frame, 240, 780, 6120, 1560);
    lbStato_ = new QLabel(QStringLiteral("In attesa..."), frame);
    lbStato_->setObjectName("lbStato");
    lbStato_->setFont(text);
    PlaceTwips(lbStato_, 180, 180, 5760, 300);
    pbPro_ = new QProgressBar(frame);
    pbPro_->setObjectName("pbPro");
    pbPro_->setTextVisible(false);
    pbPro_->setValue(0);
    PlaceTwips(pbPro_, 180, 540, 5760, 300);
    lbProgress_ = new QLabel(frame);
    lbProgress_->setObjectName("lbProgress");
    lbProgress_->setFont(text);
    PlaceTwips(lbProgress_, 180, 960, 5760, 300);

    cmdAvanti_ = new QPushButton(QStringLiteral("Avanti >"), this);
    cmdAvanti_->setObjectName("cmdAvanti");
    cmdAvanti_->setFont(bold);
    cmdAvanti_->setDefault(true);
    PlaceTwips(cmdAvanti_, 3060, 2580, 1635, 450);
    connect(cmdAvanti_, &QPushButton::clicked, this, &frmImpInternet::Avanti);
    cmdEsci_ = new QPushButton(QStringLiteral("Esci"), this);
    cmdEsci_->setObjectName("cmdEsci");
    cmdEsci_->setFont(text);
    PlaceTwips(cmdEsci_, 4800, 2580, 1635, 450);
    connect(cmdEsci_, &QPushButton::clicked, this, &QWidget::close);
}

void frmImpInternet::Avanti() {
    const std::filesystem::path doc = DocFolder();
    // Without the documents folder nothing can be saved, so the window warns and closes at once.
    if (!NTGlobal::FSEnsureFolder(doc.string())) {
        Warn("Impossibile creare la cartella \"" + doc.string() +
             "\". Accertarsi di possedere i diritti di amministrazione del PC.");
        close();
        return;
    }
    ImportList list;
    std::string error;
    if (!LoadImportList(list, error)) {
        Warn(error);
        close();
        return;
    }
    lbHeader_->setText(QStringLiteral("Attendere la fine del download!"));
    // Disabling both buttons keeps a second Avanti or an Esci from being handled while
    // processEvents runs during the download.
    cmdAvanti_->setEnabled(false);
    cmdEsci_->setEnabled(false);
    const int total = static_cast<int>(list.files.size());
    pbPro_->setRange(0, total);
    pbPro_->setValue(0);
    working_ = true;
    // The first callback names document k of total in the label and the second moves the bar to k;
    // processEvents in each keeps the window repainting during the blocking download.
    const DownloadOutcome outcome = DownloadExpectedFiles(
        list, doc,
        [&](int k) {
            lbProgress_->setText(QStringLiteral("Documento %1 di %2").arg(k).arg(total));
            QApplication::processEvents();
        },
        [&](int k) {
            pbPro_->setValue(k);
            QApplication::processEvents();
        });
    // Cleared before any close() below, or closeEvent would refuse it.
    working_ = false;
    if (!outcome.ok) {
        Warn(outcome.message);
        close();
        return;
    }
    lbStato_->setText(QStringLiteral("Operazione conclusa"));
    lbProgress_->clear();
    cmdEsci_->setEnabled(true);
    ShowMessage({"Download completato, ora puoi scollegarti da Internet se necessario.",
                 "Download concluso", MessageIcon::Information, MessageButtons::Ok,
                 MessageAnswer::Ok});
    // The window closes before the conversion window opens, and doc becomes that window's source
    // folder.
    close();
    ShowConversionWindow(doc);
}

void frmImpInternet::closeEvent(QCloseEvent* event) {
    // A close request during the download is ignored; otherwise the window closes through
    // QWidget's handler and the navigation is told.
    if (working_) {
        event->ignore();
        return;
    }
    // Not QDialog's: it would reject(), which closes again.
    QWidget::closeEvent(event);
    ImportWindowClosed();
}

} // namespace sq
