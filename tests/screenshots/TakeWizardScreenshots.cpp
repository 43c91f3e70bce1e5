// Walks the print wizard through its pages on the demo bank and saves each page as a PNG
// file, the building page while its bar is on the way. Run it under a display of the wanted
// size:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/take_wizard_screenshots docs/
// The document is written to a scratch folder and not opened.
#include "platform/MessageBox.h"
#include "platform/qt/Italian.h"
#include "printwizard/DocumentOutput.h"
#include "printwizard/ModGlobalQP.h"
#include "printwizard/ProgressSlider.h"
#include "printwizard/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <fstream>
#include <iostream>

namespace {

void Settle(int ms = 300) {
    for (int i = 0; i < ms / 10; ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
}

void Save(QWidget* w, const QString& file) {
    w->grab().save(file);
    std::cout << file.toStdString() << "\n";
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    sq::LoadItalianTranslation(app);
    const QString out = argc > 1 ? argv[1] : ".";
    QDir().mkpath(out);
    QTemporaryDir scratch;
    sq::SetMessageHandler([](const sq::MessageRequest& r) {
        std::cerr << "message: " << r.title << ": " << r.text << "\n";
        return r.defaultAnswer;
    });
    sq::wizard::SetWizardEndHandler([] {});
    sq::wizard::SetRunFolder(scratch.path().toStdString());
    sq::wizard::SetDocumentOpener([](const std::filesystem::path& path) {
        std::cout << "written: " << path << "\n";
        return true;
    });

    // A hand-off of the first 300 questions of the demo bank, as the trainer writes it.
    const std::string handOff = (scratch.path() + "/miprint.tmp").toStdString();
    {
        std::ofstream file(handOff, std::ios::binary);
        file << "studiaquiz VRX10 SaveFile\r\n13/12/2026 10:00:00|TUTTI GLI "
                "ARGOMENTI|vrx2010.dat|0|300|False|True|0|50|1\r\n0\r\n";
        for (int code = 1; code <= 300; ++code) {
            file << code << ";";
        }
        file << "\r\n";
    }
    sq::wizard::frmMain* w = sq::wizard::StartWizard("*" + handOff);
    if (!w) {
        return 1;
    }
    Save(w, out + "/wizard-1-startup.png");
    Settle(600);
    auto next = [w] { w->findChild<QPushButton*>("cmdWalk(1)")->click(); };
    Save(w, out + "/wizard-2-intro.png");
    next();
    Settle();
    Save(w, out + "/wizard-3-layout-unchosen.png");
    // A click on the first preview, as the user makes it.
    QWidget* picture = w->findChild<QWidget*>("picFormat(0)");
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), picture->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &press);
    Settle();
    Save(w, out + "/wizard-3-layout.png");
    next();
    Settle();
    Save(w, out + "/wizard-4-options.png");
    next();
    Settle();
    Save(w, out + "/wizard-5-confirm.png");

    // The building page, taken while the bar is about half way through the questions.
    bool taken = false;
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* slider = w->findChild<sq::wizard::ProgressSlider*>("slider");
        if (!taken && w->CurrentIndex() == 6 && slider->BarWidthTwips() > 2500) {
            taken = true;
            Save(w, out + "/wizard-6-building.png");
        }
    });
    watcher.start();
    next();
    Settle(2000);
    watcher.stop();
    Save(w, out + "/wizard-7-end.png");
    return taken ? 0 : 2;
}
