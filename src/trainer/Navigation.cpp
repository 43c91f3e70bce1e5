#include "trainer/Navigation.h"

#include "progress/frmAndamento.h"
#include "runner/frmMain.h"
#include "shell/frmStart.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace sq {

namespace {
std::function<void()>& EndHandler() {
    static std::function<void()> handler;
    return handler;
}
} // namespace

QWidget* ShowSetupWindow() {
    auto* window = new frmStart;
    QObject::connect(window, &frmStart::TestReady, window, [] { ShowTestWindow(); });
    QObject::connect(window, &frmStart::RestartWanted, window, [] { ShowSetupWindow(); });
    QObject::connect(window, &frmStart::ProgramEnds, window, [] { EndProgram(); });
    QObject::connect(window, &frmStart::ProgressWanted, window, [](QWidget* parent) {
        frmAndamento progress(parent);
        progress.exec();
    });
    window->show();
    return window;
}

QWidget* ShowTestWindow() {
    auto* window = new frmMain;
    QObject::connect(window, &frmMain::Closed, window, [] { ShowSetupWindow(); });
    // Without a window manager nobody maximises it: take the screen's free area first.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        window->setGeometry(screen->availableGeometry());
    }
    window->showMaximized();
    return window;
}

void EndProgram() {
    if (EndHandler()) {
        EndHandler()();
    } else {
        QCoreApplication::quit();
    }
}

std::function<void()> SetProgramEndHandler(std::function<void()> handler) {
    auto old = std::move(EndHandler());
    EndHandler() = std::move(handler);
    return old;
}

} // namespace sq
