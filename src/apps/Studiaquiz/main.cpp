#include "shell/Main.h"

#include "platform/Italian.h"
#include "platform/QtMessageBox.h"
#include "platform/SystemLocale.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    sq::UseEnvironmentLocale();
    QApplication::setApplicationName("Studiaquiz");
    // The windows hand over to each other; the setup window ends the program when closed.
    QApplication::setQuitOnLastWindowClosed(false);
    sq::LoadItalianTranslation(app);
    sq::InstallQtMessageBoxes();
    if (!sq::Main()) {
        return 0;
    }
    return QApplication::exec();
}
