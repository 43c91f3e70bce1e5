/*
 * Drives the conversion window. The first showing queues Run on the event loop, and Run calls
 * Convert to turn each listed PDF of the source folder into a text in the window's conversion
 * folder. BuildBanks then writes the banks into the user data folder, and any faults are shown in
 * one warning. During the run working_ is set, which makes closeEvent ignore close requests.
 * reject does nothing, so Escape cannot close the window either. Closing removes the conversion
 * folder and tells the navigation; the competition window opens only when a bank was written.
 */
#include "import/frmImpElabora.h"

#include "import/ImportNavigation.h"
#include "import/ImportSteps.h"
#include "netutil/NTGlobal.h"
#include "platform/MessageBox.h"
#include "platform/Places.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/QtText.h"
#include "platform/qt/Screen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace sq {

namespace {

void Warn(const std::string& text) {
    ShowMessage({text, "Attenzione!", MessageIcon::Error, MessageButtons::Ok, MessageAnswer::Ok});
}

} // namespace

frmImpElabora::frmImpElabora(std::filesystem::path sourceFolder, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      source_(std::move(sourceFolder)) {
    setObjectName("frmImpElabora");
    // The window deletes itself after closing, so nothing else has to free it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Elaborazione quesiti"));
    setFixedSize(TwipsToPixelsX(6600), TwipsToPixelsY(2610));
    const QFont text = DesignFont("Arial", 8.25);

    auto* lbHeader = new QLabel(
        QStringLiteral("E' in corso l'estrazione dei quesiti dai file %tipofile originali.")
            .replace(QStringLiteral("%tipofile"), QStringLiteral("ZIP")),
        this);
    lbHeader->setObjectName("lbHeader");
    lbHeader->setWordWrap(true);
    lbHeader->setFont(DesignFont("Arial", 8.25, true));
    PlaceTwips(lbHeader, 240, 240, 6120, 480);

    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame1");
    PlaceTwips(frame, 240, 780, 6120, 1560);
    lbStato_ = new QLabel(frame);
    lbStato_->setObjectName("lbStato");
    lbStato_->setFont(text);
    PlaceTwips(lbStato_, 180, 180, 5760, 300);
    pbPro_ = new QProgressBar(frame);
    pbPro_->setObjectName("pbPro");
    pbPro_->setTextVisible(false);
    PlaceTwips(pbPro_, 180, 540, 5760, 300);
    lbProgress_ = new QLabel(frame);
    lbProgress_->setObjectName("lbProgress");
    lbProgress_->setFont(text);
    PlaceTwips(lbProgress_, 180, 960, 5760, 480);
    lbProgress_->setWordWrap(true);

    // The list is read here only to size the progress bar; a failed read leaves the range 0 to 0,
    // and Convert reads it again and reports the error.
    ImportList list;
    std::string error;
    LoadImportList(list, error);
    pbPro_->setRange(0, static_cast<int>(list.files.size()));
    pbPro_->setValue(0);
}

void frmImpElabora::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!firstActivation_) {
        return;
    }
    firstActivation_ = false;
    // A zero-delay timer lets the window paint before the blocking work starts; firstActivation_
    // keeps a later showing from starting it twice.
    QTimer::singleShot(0, this, &frmImpElabora::Run);
}

bool frmImpElabora::Convert(std::vector<ConvertedFile>& converted) {
    lbStato_->setText(QStringLiteral("Inizializzazione in corso..."));
    QApplication::processEvents();
    ImportList list;
    std::string error;
    if (!LoadImportList(list, error)) {
        Warn("Errore inaspettato in elaborazione dei quesiti (cod.1): " + error);
        return false;
    }
    if (!conversion_.Create(error)) {
        Warn("Errore inaspettato in elaborazione dei quesiti (cod.1): " + error);
        return false;
    }
    // With no converter, ConvertExpectedFiles returns its missing-converter text without
    // converting anything, so that text is what is shown here.
    if (FindConverter().empty()) {
        // Told before anything is converted, as the outcome below would tell it.
        Warn(ConvertExpectedFiles(list, source_, conversion_.Path(), {}).message);
        return false;
    }
    lbStato_->setText(QStringLiteral("Estrazione in corso..."));
    const int total = static_cast<int>(list.files.size());
    ConversionOutcome outcome;
    try {
        outcome = ConvertExpectedFiles(
            list, source_, conversion_.Path(), [&](int k, const std::string& name) {
                // The bar counts finished files: before document k it stands at k - 1, and it
                // reaches total after the last.
                pbPro_->setValue(k - 1);
                lbProgress_->setText(QStringLiteral("Documento %1 di %2: %3")
                                         .arg(k)
                                         .arg(total)
                                         .arg(ToQString(name)));
                // processEvents repaints the labels while the conversion blocks the event loop.
                QApplication::processEvents();
            });
    } catch (const std::exception& e) {
        outcome.ok = false;
        outcome.message =
            std::string("Errore inaspettato in estrazione dei quesiti (int.RunAndWait): ") +
            e.what();
    }
    if (!outcome.ok) {
        Warn(outcome.message);
        lbStato_->setText(QStringLiteral("ERRORE!"));
        return false;
    }
    pbPro_->setValue(total);
    converted = std::move(outcome.converted);
    return true;
}

void frmImpElabora::Run() {
    working_ = true;
    std::vector<ConvertedFile> converted;
    // working_ must be cleared before close(), or closeEvent would ignore the request.
    if (!Convert(converted)) {
        working_ = false;
        close();
        return;
    }
    lbStato_->setText(QStringLiteral("Creazione delle banche dati..."));
    lbProgress_->clear();
    QApplication::processEvents();
    ChainReport report =
        BuildBanks(converted, NTGlobal::BuildWorkPath("conscal"), UserDataFolder(),
                   [this](const std::string& numero) {
                       lbProgress_->setText(QStringLiteral("Concorso %1").arg(ToQString(numero)));
                       QApplication::processEvents();
                   });
    // One warning covers every fault and every stopped competition; a clean report shows nothing.
    if (const std::string message = ReportMessage(report); !message.empty()) {
        Warn(message);
    }
    working_ = false;
    close();
    // The competition window is offered only when at least one bank was written.
    if (!report.banks.empty()) {
        ShowConcorsoWindow();
    }
}

void frmImpElabora::closeEvent(QCloseEvent* event) {
    if (working_) {
        event->ignore();
        return;
    }
    // The conversion folder is removed only when no work is running, because a request during the
    // work returned above.
    conversion_.Remove();
    // Not QDialog's: it would reject(), which closes again.
    QWidget::closeEvent(event);
    ImportWindowClosed();
}

} // namespace sq
