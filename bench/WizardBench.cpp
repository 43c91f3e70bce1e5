// The print wizard's building page with 1000 questions in each layout, on Qt's offscreen
// platform: from "Avanti" on the confirmation page to the end page, the progress bar moving and
// the window repainting as the document is written, the .docx saved (opening it is left out).
// The figure includes the page's own 100 ms start timer.
#include "BankGenerator.h"
#include "TempFolder.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "printwizard/DocumentOutput.h"
#include "printwizard/ModGlobalQP.h"
#include "printwizard/WizardState.h"
#include "printwizard/frmMain.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <benchmark/benchmark.h>
#include <fstream>

namespace {

using namespace sq;

const std::filesystem::path& WizardFolder() {
    static test::TempFolder scratch("sqbench-wizard");
    static bool ready = false;
    if (!ready) {
        bench::WriteBank(scratch.Path() / "vrx2010.dat", 5000, 10);
        std::ofstream file(scratch.Path() / "miprint.tmp", std::ios::binary);
        file << "studiaquiz VRX10 SaveFile\r\nd|t|vrx2010.dat|0\r\n0\r\n";
        for (int i = 0; i < 1000; ++i) {
            file << 5000 - 5 * i << ";";
        }
        file << "\r\n";
        std::filesystem::create_directory(scratch.Path() / "out");
        ready = true;
    }
    return scratch.Path();
}

bool WaitForPage(wizard::frmMain* w, int page) {
    for (int i = 0; i < 20000 && w->CurrentIndex() != page; ++i) {
        QApplication::processEvents();
        QThread::usleep(200);
    }
    return w->CurrentIndex() == page;
}

void BM_WizardBuildsDocument(benchmark::State& state) {
    const std::filesystem::path folder = WizardFolder();
    SetProgramFolder(folder);
    wizard::SetRunFolder(folder / "out");
    wizard::SetWizardEndHandler([] {});
    // Yes to the large-test question of the paragraph layout.
    auto previous = SetMessageHandler([](const MessageRequest&) { return MessageAnswer::Yes; });
    wizard::SetDocumentOpener([](const std::filesystem::path& path) {
        std::filesystem::remove(path);
        return true;
    });
    for (auto _ : state) {
        state.PauseTiming();
        wizard::ResetWizardState();
        QPointer<wizard::frmMain> w = wizard::StartWizard("*miprint.tmp");
        if (!w || !WaitForPage(w, 2)) {
            state.SkipWithError("the wizard did not read the hand-off file");
            break;
        }
        auto* next = w->findChild<QPushButton*>("cmdWalk(1)");
        next->click();
        // The layout chosen by a click on its preview.
        QWidget* picture =
            w->findChild<QWidget*>(state.range(0) == 1 ? "picFormat(0)" : "picFormat(1)");
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5),
                          picture->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(picture, &press);
        next->click(); // past the layout page
        next->click(); // past the options
        QApplication::processEvents();
        state.ResumeTiming();
        next->click();
        if (!WaitForPage(w, 7)) {
            state.SkipWithError("the document was not built");
            break;
        }
        state.PauseTiming();
        w->CloseWizard();
        delete w.data();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    wizard::SetDocumentOpener({});
    SetMessageHandler(previous);
    wizard::SetWizardEndHandler({});
    wizard::SetRunFolder({});
    SetProgramFolder({});
}
BENCHMARK(BM_WizardBuildsDocument)
    ->ArgName("layout")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
