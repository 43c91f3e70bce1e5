// The print wizard: started by the trainer with the hand-off file's path as its one argument.
#include "platform/SystemLocale.h"
#include "platform/qt/Italian.h"
#include "platform/qt/QtMessageBox.h"
#include "printwizard/DesktopOpener.h"
#include "printwizard/frmMain.h"

#include <QApplication>
#include <string>

int main(int argc, char** argv) {
    // Everything after the program name is one argument, blanks and all.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        commandLine += (i > 1 ? " " : "") + std::string(argv[i]);
    }
    QApplication app(argc, argv);
    sq::UseEnvironmentLocale();
    QApplication::setApplicationName("StampinoVrx");
    sq::LoadItalianTranslation(app);
    sq::InstallQtMessageBoxes();
    sq::wizard::InstallDesktopOpener();
    if (!sq::wizard::StartWizard(commandLine)) {
        return 0;
    }
    return QApplication::exec();
}
