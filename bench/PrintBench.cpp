// Writing the printed test of the most questions the trainer hands off (1000), in both
// layouts, from a generated bank of 5000 questions. Each run reads the hand-off file, loads
// the bank, picks and shuffles the questions, builds the document and writes the .docx file;
// opening it in a word processor is not part of it.
#include "BankGenerator.h"
#include "TempFolder.h"
#include "platform/ProgramFolder.h"
#include "printwizard/CStampatest.h"
#include "printwizard/DocxWriter.h"

#include <benchmark/benchmark.h>
#include <fstream>

namespace {

using namespace sq;

constexpr int kBankQuestions = 5000;
constexpr int kPrinted = 1000;

const std::filesystem::path& Folder() {
    static test::TempFolder scratch("sqbench-print");
    static bool ready = false;
    if (!ready) {
        bench::WriteBank(scratch.Path() / "vrx2010.dat", kBankQuestions, 10);
        // Every fifth question, as a test drawn across the whole bank would pick them.
        std::ofstream file(scratch.Path() / "miprint.tmp", std::ios::binary);
        file << "studiaquiz VRX10 SaveFile\r\n13/12/2026 10:00:00|TUTTI GLI "
                "ARGOMENTI|vrx2010.dat|0|1000|False|True|0|50|1\r\n0\r\n";
        for (int i = 0; i < kPrinted; ++i) {
            file << (kBankQuestions - 5 * i) << ";";
        }
        file << "\r\n";
        ready = true;
    }
    return scratch.Path();
}

void BM_PrintedTest(benchmark::State& state) {
    const int layout = static_cast<int>(state.range(0));
    const std::filesystem::path folder = Folder();
    SetProgramFolder(folder);
    const std::filesystem::path target = folder / "printed.docx";
    std::int64_t bytes = 0;
    int progress = 0;
    for (auto _ : state) {
        std::filesystem::remove(target);
        wizard::CStampatest builder([&target] {
            return std::make_unique<wizard::DocxWriter>(
                [&target](const wizard::DocxWriter& w) { w.SaveAs(target); });
        });
        builder.OnSetCurrent = [&progress](int n) { progress = n; };
        builder.CaricaQuesitiDaSessione(folder / "miprint.tmp", true);
        builder.Formato = layout;
        builder.MostraArgomenti = builder.MostraCodici = builder.MostraDifficolta = true;
        builder.Build();
        bytes = static_cast<std::int64_t>(std::filesystem::file_size(target));
    }
    benchmark::DoNotOptimize(progress);
    state.counters["docx_bytes"] = static_cast<double>(bytes);
    SetProgramFolder({});
}
BENCHMARK(BM_PrintedTest)->ArgName("layout")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Only the reading: the hand-off file, the bank, the picking and the shuffle. The difference
// from the whole run is the document's share.
void BM_ReadHandOff(benchmark::State& state) {
    const std::filesystem::path folder = Folder();
    SetProgramFolder(folder);
    int count = 0;
    for (auto _ : state) {
        wizard::CStampatest builder(nullptr);
        builder.CaricaQuesitiDaSessione(folder / "miprint.tmp", true);
        count = builder.Quesiti().Count();
    }
    state.counters["questions"] = count;
    SetProgramFolder({});
}
BENCHMARK(BM_ReadHandOff)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
