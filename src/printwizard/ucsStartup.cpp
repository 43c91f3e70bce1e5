// The first page: it reads the hand-off file shortly after it is shown, so that the window is
// on screen while the bank loads, then moves on by itself.
#include "printwizard/DocumentOutput.h"
#include "printwizard/ModGlobalQP.h"
#include "printwizard/WizardPages.h"
#include "printwizard/WizardState.h"

#include <QTimer>

namespace sq::wizard {

ucsStartup::ucsStartup(QWidget* parent) : WizardPage(parent), timStarter_(new QTimer(this)) {
    Title(QStringLiteral("Attendere prego..."), 780, 630);
    Text(QStringLiteral("E' in corso la lettura dei quesiti da stampare..."), 780, 1170);
    timStarter_->setObjectName("timStarter");
    timStarter_->setInterval(150);
    connect(timStarter_, &QTimer::timeout, this, &ucsStartup::ReadHandOff);
}

QString ucsStartup::AHeader() const {
    return QStringLiteral("Attendere!");
}
QString ucsStartup::ADescription() const {
    return QStringLiteral("E' in corso l'avvio di ") + kProductTitle + "...";
}

void ucsStartup::Initialize() {
    SetWizardButtons(false, false, false);
}

void ucsStartup::Enter() {
    timStarter_->start();
}

void ucsStartup::ReadHandOff() {
    timStarter_->stop();
    g_oStampatest = std::make_shared<CStampatest>(
        [] { return std::make_unique<DocxWriter>(SaveAndOpenDocument); });
    try {
        g_oStampatest->CaricaQuesitiDaSessione(HandOffFilePath(g_sNomeFile), g_bShuffle);
    } catch (const std::exception&) {
        // Nothing to print: the trainer has already said what went wrong, if anything did.
        EndWizard();
        return;
    }
    GoNext();
}

} // namespace sq::wizard
