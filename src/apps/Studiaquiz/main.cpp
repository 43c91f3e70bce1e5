#include "trainer/Main.h"

#include "platform/qt/Italian.h"
#include "platform/qt/QtMessageBox.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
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
