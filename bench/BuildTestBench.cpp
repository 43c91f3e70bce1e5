// Building a test in every order mode, on generated banks of 10 000 and 100 000 questions
// with a statistics file in which a quarter of the questions have been answered and a tenth
// are marked wrong. Each run includes loading the bank, as a test start does, and leaves out
// freeing the bank of the run before.
#include "BankGenerator.h"
#include "MemoryUse.h"
#include "TempFolder.h"
#include "bank/cQuesiti.h"
#include "compose/BuildTest.h"
#include "compose/ExamComposition.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "state/ModGlobal.h"
#include "stats/cRecordBase.h"

#include <benchmark/benchmark.h>
#include <map>
#include <optional>

namespace {

using namespace sq;

const std::filesystem::path& Folder(int questions) {
    static test::TempFolder scratch("sqbench-buildtest");
    static std::map<int, std::filesystem::path> folders;
    auto& folder = folders[questions];
    if (folder.empty()) {
        folder = scratch.Path() / std::to_string(questions);
        std::filesystem::create_directories(folder);
        bench::WriteBank(folder / "vrx2010.dat", questions, 10);
        cRecordBase records;
        records.CreateNew(folder / "vrx2010.dat.rec");
        records.ClearRecords(1, questions);
        for (int code = 1; code <= questions; code += 4) {
            const bool wrong = code % 10 == 1;
            records.WriteRecord(
                code, {1 + code % 7, 0, wrong ? 0 : 1, wrong ? 1 + code % 3 : 0, wrong ? 2 : 0});
        }
    }
    return folder;
}

void BM_BuildTest(benchmark::State& state) {
    const int questions = static_cast<int>(state.range(0));
    const int mode = static_cast<int>(state.range(1));
    ResetSharedState();
    g_oFileSystem = std::make_shared<cFileSystem>();
    SetProgramFolder(Folder(questions));
    SetMessageHandler([](const MessageRequest& r) { return r.defaultAnswer; });
    g_sFileDati = g_sFileArea = kFileDati;
    ClearExamComposition();
    DefineExamComposition();
    g_nOrdine = mode;
    g_nIDIniziale = 1;
    g_nNumero = mode == kOrdineSimulazione ? 200 : 0;
    std::int64_t built = 0;
    for (auto _ : state) {
        BuildTest();
        built = g_oQuesiti->Count();
        benchmark::DoNotOptimize(built);
        // The next build would free this test's bank first: that is no part of building one.
        state.PauseTiming();
        g_oQuesiti.reset();
        g_oDocumento.reset();
        g_oRecordBase.reset();
        state.ResumeTiming();
    }
    state.counters["questions_in_test"] = static_cast<double>(built);
    ResetSharedState();
}

// Counters in bytes a question: resident memory a random-order test of the whole bank holds
// beside the bank file's bytes, and its peak while being built; peak_ratio is the peak over
// the steady state (both counting the file).
void BM_TestMemory(benchmark::State& state) {
    const int questions = static_cast<int>(state.range(0));
    ResetSharedState();
    SetProgramFolder(Folder(questions));
    SetMessageHandler([](const MessageRequest& r) { return r.defaultAnswer; });
    g_sFileDati = g_sFileArea = kFileDati;
    g_nOrdine = kOrdineCasuale;
    g_nNumero = 0;
    const double file =
        static_cast<double>(std::filesystem::file_size(Folder(questions) / kFileDati));
    std::optional<bench::MemoryUse> use;
    for (auto _ : state) {
        use = bench::MeasureInChild([](auto measure) {
            BuildTest();
            measure();
        });
    }
    ResetSharedState();
    bench::ReportPerQuestion(state, use, file, questions);
}

void Modes(benchmark::internal::Benchmark* b) {
    for (int questions : {10000, 100000}) {
        for (int mode = 0; mode <= 5; ++mode) {
            b->Args({questions, mode});
        }
    }
}

BENCHMARK(BM_BuildTest)
    ->Apply(Modes)
    ->ArgNames({"questions", "mode"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TestMemory)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
