/*
 * Global helpers that let wizard pages drive the main frame through g_oMain, doing nothing to the
 * frame while it is null; ending the wizard closes the frame, then runs the installed end handler
 * or else exits the application.
 */
#include "printwizard/ModGlobalQP.h"

#include "printwizard/frmMain.h"

#include <QCoreApplication>
#include <utility>

namespace sq::wizard {

frmMain* g_oMain = nullptr;

namespace {

std::function<void()>& EndHandler() {
    static std::function<void()> handler;
    return handler;
}

} // namespace

void SetWizardButtons(bool bBack, bool bNext, bool bExit) {
    if (g_oMain) {
        g_oMain->SetButtons(bBack, bNext, bExit);
    }
}

void GoNext() {
    if (g_oMain) {
        g_oMain->MoveOn();
    }
}

void EndWizard() {
    if (g_oMain) {
        g_oMain->CloseWizard();
    }
    if (EndHandler()) {
        EndHandler()();
    } else {
        QCoreApplication::exit(0);
    }
}

// Returns the previous handler so a caller can restore it.
std::function<void()> SetWizardEndHandler(std::function<void()> handler) {
    return std::exchange(EndHandler(), std::move(handler));
}

} // namespace sq::wizard
