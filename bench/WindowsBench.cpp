// How quickly the trainer's windows answer the user, on the demo bank and on a generated
// bank of 100 000 questions, drawn on Qt's offscreen platform:
//   - from "> INIZIA NUOVO TEST <" to the first question painted;
//   - from an answer's feedback closing to the next question painted;
//   - the statistics window filled and painted (paint_ms: painting the filled list alone);
//   - the nine preferences saved at every test start, through one settings object (range 1)
//     against one object per value (range 9), each of which writes the file when it goes;
//   - the print wizard building a document (WizardBench.cpp);
//   - the progress window "Andamento" filled and painted, with a log of 1 000 000 lines.
// What a run leaves behind (windows, the bank of the test) is released outside the timing:
// a start does not free a previous bank in the program either.
#include "BankGenerator.h"
#include "LogGenerator.h"
#include "TempFolder.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/Preferences.h"
#include "platform/qt/Screen.h"
#include "progress/frmAndamento.h"
#include "runner/frmMain.h"
#include "shell/ModThemes.h"
#include "shell/frmStart.h"
#include "state/ModGlobal.h"
#include "stats/frmStatistiche.h"
#include "trainer/Navigation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QSettings>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <map>

namespace {

using namespace sq;

// Program folders holding "vrx2010.dat": the demo bank, or a generated one.
const std::filesystem::path& Folder(int questions) {
    static test::TempFolder scratch("sqbench-windows");
    static std::map<int, std::filesystem::path> folders;
    auto& folder = folders[questions];
    if (folder.empty()) {
        folder = scratch.Path() / std::to_string(questions);
        std::filesystem::create_directories(folder);
        if (questions == 0) {
            std::filesystem::copy_file(std::filesystem::path(SQ_PROGRAM_DIR) / "vrx2010.dat",
                                       folder / "vrx2010.dat");
        } else {
            bench::WriteBank(folder / "vrx2010.dat", questions, 20);
        }
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(scratch.Path().string()));
    }
    return folder;
}

void UseBank(int questions) {
    ResetSharedState();
    g_oFileSystem = std::make_shared<cFileSystem>();
    SetProgramFolder(Folder(questions));
    CaricaTemi();
    g_sTitoloEdizione = kTitoloEdizione;
    g_sFileDati = kFileDati;
    g_sFileArea = kFileDati;
}

frmMain* OpenRunner() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* runner = dynamic_cast<frmMain*>(w); runner && runner->isVisible()) {
            return runner;
        }
    }
    return nullptr;
}

void CloseAll() {
    QList<QPointer<QWidget>> owned;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->parent()) {
            owned << w;
        }
    }
    for (const auto& w : owned) {
        delete w.data();
    }
    QApplication::processEvents();
}

// The bank and the test of the last start, which the next start would otherwise free.
void ReleaseTest() {
    g_oQuesiti.reset();
    g_oDocumento.reset();
    g_oRecordBase.reset();
}

void BM_StartToFirstQuestion(benchmark::State& state) {
    UseBank(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto* setup = static_cast<frmStart*>(ShowSetupWindow());
        QApplication::processEvents();
        state.ResumeTiming();
        setup->StartTest(false);
        frmMain* runner = OpenRunner();
        if (!runner) {
            state.SkipWithError("no test window");
            break;
        }
        runner->repaint();
        state.PauseTiming();
        CloseAll();
        ReleaseTest();
        state.ResumeTiming();
    }
}

void BM_NextQuestionPainted(benchmark::State& state) {
    UseBank(static_cast<int>(state.range(0)));
    auto* setup = static_cast<frmStart*>(ShowSetupWindow());
    QApplication::processEvents();
    setup->StartTest(false);
    frmMain* runner = OpenRunner();
    if (!runner) {
        state.SkipWithError("no test window");
        return;
    }
    for (auto _ : state) {
        runner->ProssimoQuesito(false);
        runner->repaint();
    }
    CloseAll();
    ReleaseTest();
}

void BM_StatisticsWindowFilled(benchmark::State& state) {
    UseBank(static_cast<int>(state.range(0)));
    double paintSeconds = 0;
    for (auto _ : state) {
        auto* window = new frmStatistiche;
        window->show(); // paints itself, then fills under the progress window
        QElapsedTimer waited;
        waited.start();
        while (window->windowTitle().isEmpty() && waited.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        if (window->windowTitle().isEmpty()) {
            state.SkipWithError("the statistics window did not fill");
            delete window;
            break;
        }
        const auto paintStart = std::chrono::steady_clock::now();
        window->repaint();
        paintSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - paintStart).count();
        state.PauseTiming();
        delete window;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["paint_ms"] =
        benchmark::Counter(paintSeconds * 1000, benchmark::Counter::kAvgIterations);
}

void BM_ProgressWindowFilled(benchmark::State& state) {
    UseBank(100000);
    const auto log = ProgramFolder() / "vrx2010.log";
    if (!std::filesystem::exists(log)) {
        bench::WriteAnswerLog(log, 1'000'000, 100000);
    }
    for (auto _ : state) {
        frmAndamento window;
        window.show(); // fills itself under the progress window on first showing
        window.repaint();
        state.PauseTiming();
        window.hide();
        state.ResumeTiming();
    }
}

void BM_PreferencesSaved(benchmark::State& state) {
    Folder(0); // the preferences go to the scratch folder
    const QString keys[] = {"Area",       "Argomento",      "Numero",       "Tema",     "Ordine",
                            "IDIniziale", "DontMixAnswers", "RecordErrors", "LowerCase"};
    int round = 0;
    for (auto _ : state) {
        ++round; // a changed value, so that every save has something to write
        if (state.range(0) == 1) {
            Preferences prefs;
            for (const QString& key : keys) {
                prefs.Set(key, QString::number(round));
            }
        } else {
            for (const QString& key : keys) {
                SaveSetting(key, QString::number(round));
            }
        }
    }
}

// 0 stands for the demo bank.
BENCHMARK(BM_StartToFirstQuestion)
    ->Arg(0)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_NextQuestionPainted)
    ->Arg(0)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_StatisticsWindowFilled)
    ->Arg(0)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PreferencesSaved)->Arg(1)->Arg(9)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(BM_ProgressWindowFilled)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    SetMessageHandler([](const MessageRequest& r) { return r.defaultAnswer; });
    SetProgramEndHandler([] {});
    FixPointerPosition(QPoint(-5000, -5000));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
