// Drives the import windows on the official-style fixture PDFs, in a scratch program folder
// with its own preferences, and saves what each window shows as PNG files:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/take_import_screenshots docs/
#include "import/ImportChain.h"
#include "import/ImportNavigation.h"
#include "netutil/NTGlobal.h"
#include "platform/MessageBox.h"
#include "platform/ProcessStarter.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/Italian.h"
#include "state/ModGlobal.h"
#include "trainer/Main.h"
#include "trainer/Navigation.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <iostream>

namespace {

// Finds a visible top-level window by object name, or returns null when none is shown.
QWidget* TopLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

// Keeps events flowing for about ms milliseconds: 300 gives 30 rounds of event processing and a 10
// ms sleep.
void Settle(int ms = 300) {
    for (int i = 0; i < ms / 10; ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
}

// A missing window is reported on stderr and skipped, so one failed shot does not stop the others.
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
    // Closing a captured window must not quit the application before the remaining shots are
    // taken.
    QApplication::setQuitOnLastWindowClosed(false);
    sq::LoadItalianTranslation(app);
    // The first argument is the output folder, by default the current one; the second is the
    // folder of PDFs to convert.
    const QString out = QDir(argc > 1 ? argv[1] : ".").absolutePath();
    const std::filesystem::path source = argc > 2 ? argv[2] : SQ_TEST_DATA "/import/official";
    QDir().mkpath(out);

    // The bank and the import list are copied into a temporary folder, and the program and its
    // settings are pointed there, so the real files and preferences stay as they were.
    const std::filesystem::path shipped = sq::ProgramFolder();
    QTemporaryDir scratch;
    const std::filesystem::path folder = scratch.path().toStdString();
    for (const char* name : {"vrx2010.dat", "importa.lst"}) {
        std::filesystem::copy_file(shipped / name, folder / name);
    }
    sq::SetProgramFolder(folder);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString((folder / "config").string()));
    // Messages are printed and given their default answer, so no dialog waits for a user.
    sq::SetMessageHandler([](const sq::MessageRequest& r) {
        std::cerr << "message: " << r.title << ": " << r.text << "\n";
        return r.defaultAnswer;
    });
    sq::SetProgramEndHandler([] {});
    sq::StartHooks hooks;
    hooks.chooseBank = sq::ApplyStoredConcorso;
    hooks.firstWindow = [] { sq::ShowImportWindow(); };
    sq::Main(hooks);
    Settle();
    QWidget* start = TopLevel("frmImporta");
    Save(start, out + "/import-start.png");
    // Chooses the first mode, then moves on with cmdAvanti to the folder window.
    start->findChild<QRadioButton*>("optModo_0")->click();
    Settle();
    Save(start, out + "/import-start-chosen.png");
    start->findChild<QPushButton*>("cmdAvanti")->click();
    Settle();
    QWidget* folderWindow = TopLevel("frmImpSelezionaCartella");
    Save(folderWindow, out + "/import-folder.png");
    folderWindow->close();
    sq::ShowDownloadWindow();
    Settle();
    QWidget* download = TopLevel("frmImpInternet");
    Save(download, out + "/import-download.png");
    download->close();

    // The conversion window is seen while it works, halfway through the files.
    int converted = 0;
    // Every conversion process goes through this runner, and on the seventh one the conversion
    // window is captured while it works.
    sq::SetWaitedRunner([&](const sq::ProcessRequest& request, std::string& error, int& code) {
        if (++converted == 7) {
            Settle(50);
            Save(TopLevel("frmImpElabora"), out + "/import-conversion.png");
        }
        // The runner removes itself while RunAndWait starts the process and is put back
        // afterwards, so the call does not come back into this lambda.
        auto mine = sq::SetWaitedRunner({});
        const bool ran = sq::RunAndWait(request, error, &code);
        sq::SetWaitedRunner(mine);
        return ran;
    });
    sq::ShowConversionWindow(source);
    // Waits up to 300 rounds of 20 ms, about six seconds plus event time, for the choice window
    // that follows the conversion.
    for (int i = 0; i < 300 && !TopLevel("frmSelConcorso"); ++i) {
        Settle(20);
    }
    // The runner is cleared once conversion is over, since it captures locals of main.
    sq::SetWaitedRunner({});
    Settle();
    QWidget* choice = TopLevel("frmSelConcorso");
    Save(choice, out + "/import-choice.png");
    if (choice) {
        choice->findChild<QPushButton*>("cmdOK")->click();
    }
    // After OK the setup window gets 600 ms to come up before its shot.
    Settle(600);
    Save(TopLevel("frmStart"), out + "/setup-concorso.png");
    return 0;
}
