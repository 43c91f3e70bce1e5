// The progress window's work: reading an answer log of 1 000 000 lines (tests of 30 answers
// over a year, dates in the Italian form), and estimating readiness and the exam's score
// distribution for a bank of 100 000 questions whose statistics and log hold a year of
// practice. Run: build/bin/bench_progress
#include "BankGenerator.h"
#include "LogGenerator.h"
#include "TempFolder.h"
#include "bank/cDocumento.h"
#include "compose/ExamComposition.h"
#include "progress/AnswerLogReader.h"
#include "progress/ProgressData.h"
#include "progress/ReadinessModel.h"
#include "progress/ScoreDistribution.h"
#include "state/ModGlobal.h"

#include <benchmark/benchmark.h>

namespace {

using namespace sq;

constexpr int kLogLines = 1'000'000;

struct World {
    test::TempFolder scratch{"sqbench-progress"};
    cDocumento bank;
    std::vector<bool> known;
    std::filesystem::path logPath;
    std::vector<cRecordSpec> records;
    AnswerLogContents log;

    World() {
        const auto bankPath = bench::WriteBankInFolder(scratch.Path(), {100'000, 5, 1});
        bank.LoadFromText(bankPath);
        known = KnownCodes(*bank.Quesiti());
        logPath = scratch.Path() / "vrx2010.log";
        bench::WriteAnswerLog(logPath, kLogLines, 100'000);
        log = ReadAnswerLog(logPath, DateOrder::DayMonthYear, known);
        // Statistics that agree with the log.
        records.assign(known.size(), cRecordSpec{});
        for (const LoggedAnswer& a : log.answers) {
            cRecordSpec& r = records[static_cast<std::size_t>(a.codice)];
            ++r.nVisualizzate;
            ++(a.right ? r.nEsatte : r.nSbagliate);
            r.bnUltimoEsito = a.right ? r.bnUltimoEsito : cRecordSpec::kMarcataErrata;
        }
    }
};

World& TheWorld() {
    static World world;
    return world;
}

void BM_ReadAnswerLog(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state) {
        const auto log = ReadAnswerLog(w.logPath, DateOrder::DayMonthYear, w.known);
        benchmark::DoNotOptimize(log.answers.data());
    }
    state.counters["lines"] = kLogLines;
    state.counters["tests"] = static_cast<double>(w.log.tests.size());
}
BENCHMARK(BM_ReadAnswerLog)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Readiness of every question, the exam's cells and the exact score distribution.
void BM_ExamForecast(benchmark::State& state) {
    World& w = TheWorld();
    ClearExamComposition();
    DefineExamComposition();
    const LogTime now{2025, 1, 1, 12, 0, 0};
    double expected = 0;
    for (auto _ : state) {
        const auto readiness = EstimateReadiness(*w.bank.Quesiti(), w.records, w.log.answers, now);
        const ScoreForecast forecast(ExamCells(*g_colSetEsame, readiness), 0.25);
        expected = forecast.ExpectedScore();
        benchmark::DoNotOptimize(expected);
    }
    state.counters["questions"] = w.bank.Quesiti()->Count();
    state.counters["answers"] = static_cast<double>(w.log.answers.size());
    state.counters["expected"] = expected;
}
BENCHMARK(BM_ExamForecast)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
