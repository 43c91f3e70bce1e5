// Drives the real trainer windows and saves what they show as PNG files, for looking at them
// as a user would and for the README. Run it under a display of the wanted size:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/take_screenshots docs/
#include "platform/MessageBox.h"
#include "platform/qt/Italian.h"
#include "state/ModGlobal.h"
#include "stats/frmStatistiche.h"
#include "trainer/Main.h"
#include "trainer/Navigation.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <iostream>

namespace {

QWidget* TopLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

void Settle(int ms = 300) {
    for (int i = 0; i < ms / 10; ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
}

void Save(QWidget* w, const QString& file) {
    if (!w) {
        std::cerr << "no window for " << file.toStdString() << "\n";
        return;
    }
    w->grab().save(file);
    std::cout << file.toStdString() << "\n";
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    sq::LoadItalianTranslation(app);
    const QString out = argc > 1 ? argv[1] : ".";
    const QString suffix = argc > 2 ? argv[2] : "";
    QDir().mkpath(out);
    sq::SetMessageHandler([](const sq::MessageRequest& r) {
        std::cerr << "message: " << r.title << ": " << r.text << "\n";
        return r.defaultAnswer;
    });
    sq::SetProgramEndHandler([] {});
    if (!sq::Main()) {
        return 1;
    }
    Settle();
    Save(TopLevel("frmStart"), out + "/setup" + suffix + ".png");
    {
        sq::frmStatistiche statistics;
        statistics.show();
        Settle();
        Save(&statistics, out + "/statistics" + suffix + ".png");
    }
    const char* themes[] = {"default", "bright", "dark"};
    for (int t = 0; t < 3; ++t) {
        QWidget* setup = TopLevel("frmStart");
        setup->findChild<QComboBox*>("cbTema")->setCurrentIndex(t);
        setup->findChild<QComboBox*>("cbOrdine")->setCurrentIndex(0);
        setup->findChild<QPushButton*>("cmdInizia")->click();
        Settle(600);
        QWidget* test = TopLevel("frmMain");
        Save(test, out + "/test-" + themes[t] + suffix + ".png");
        if (test) {
            test->close();
        }
        Settle();
    }
    return 0;
}
