// Keeping the statistics with a changed bank. BM_MatchBanks is the matching itself on a bank
// edited throughout (questions inserted, removed, moved and corrected); BM_FingerprintBank is
// what every load pays to see whether the bank changed; BM_CheckUnchangedBank is that whole
// check as a test build meets it (fingerprints, reading the fingerprint file); BM_RemapFiles
// is a whole remap with its backup, journal and atomic replacements, flushed to the disk.
#include "BankGenerator.h"
#include "TempFolder.h"
#include "bank/BankMatch.h"
#include "bank/cDocumento.h"
#include "platform/MessageBox.h"
#include "stats/StatisticsRemap.h"
#include "stats/cRecordBase.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <map>
#include <memory>

namespace {

namespace fs = std::filesystem;

constexpr int kTopics = 20;

sq::test::TempFolder& Folder() {
    static sq::test::TempFolder folder("sqbench-remap");
    return folder;
}

const sq::cDocumento& LoadedBank(std::int64_t questions, std::uint64_t seed = 1) {
    static std::map<std::pair<std::int64_t, std::uint64_t>, std::unique_ptr<sq::cDocumento>> banks;
    auto& doc = banks[{questions, seed}];
    if (!doc) {
        const sq::bench::BankShape shape{static_cast<int>(questions), kTopics, seed};
        doc = std::make_unique<sq::cDocumento>();
        doc->LoadFromText(sq::bench::WriteBankInFolder(Folder().Path(), shape));
    }
    return *doc;
}

// The bank of a new edition: one question in 50 corrected (same number, new text), one in 97
// removed, one new question after every 89th, and pairs of neighbours swapped every 101.
sq::BankSignature Edited(const sq::BankSignature& before) {
    sq::BankSignature after;
    for (std::size_t i = 0; i < before.questions.size(); ++i) {
        if (i % 97 == 3) {
            continue;
        }
        sq::QuestionFingerprint q = before.questions[i];
        if (i % 50 == 7) {
            q.text ^= 0x9e3779b97f4a7c15ULL;
        }
        after.questions.push_back(q);
        if (i % 89 == 0) {
            after.questions.push_back({0x1234567ULL * (i + 1), -static_cast<int>(i), 1});
        }
    }
    for (std::size_t i = 1; i < after.questions.size(); i += 101) {
        std::swap(after.questions[i - 1], after.questions[i]);
    }
    return after;
}

void BM_FingerprintBank(benchmark::State& state) {
    const auto& doc = LoadedBank(state.range(0));
    for (auto _ : state) {
        auto sig = sq::FingerprintBank(*doc.Quesiti());
        benchmark::DoNotOptimize(sig.questions.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MatchBanks(benchmark::State& state) {
    const auto before = sq::FingerprintBank(*LoadedBank(state.range(0)).Quesiti());
    const auto after = Edited(before);
    sq::BankMatch match;
    for (auto _ : state) {
        match = sq::MatchBanks(before, after);
        benchmark::DoNotOptimize(match.newCodeOf.data());
    }
    state.counters["kept"] = match.sameText;
    state.counters["corrected"] = match.sameNumber;
    state.counters["added"] = match.Added();
    state.counters["dropped"] = match.dropped;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

fs::path Statistics(std::int64_t questions) {
    return Folder().Path() / ("stats-" + std::to_string(questions) + ".rec");
}

// A statistics file with something in every record, and the fingerprints of `seed`'s bank.
void PrepareStatistics(std::int64_t questions, std::uint64_t seed) {
    const fs::path rec = Statistics(questions);
    fs::remove(rec);
    fs::remove(sq::SignatureFileName(rec));
    sq::cRecordBase file;
    file.CreateNew(rec);
    for (std::int32_t n = 1; n <= questions; ++n) {
        file.WriteRecord(n, {n, 0, n % 7, n % 5, 2});
    }
    file.CloseRecordBase();
    sq::KeepStatisticsWithBank(rec, *LoadedBank(questions, seed).Quesiti());
}

void BM_CheckUnchangedBank(benchmark::State& state) {
    PrepareStatistics(state.range(0), 1);
    const auto& doc = LoadedBank(state.range(0));
    for (auto _ : state) {
        const auto outcome = sq::KeepStatisticsWithBank(Statistics(state.range(0)), *doc.Quesiti());
        if (outcome.update != sq::StatisticsUpdate::Unchanged) {
            state.SkipWithError("the bank was taken for a changed one");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Two generated banks of one size share no text, so the second seed is the edition whose
// questions all match by number and topic: the heaviest remap.
void BM_RemapFiles(benchmark::State& state) {
    const auto previous =
        sq::SetMessageHandler([](const sq::MessageRequest&) { return sq::MessageAnswer::Ok; });
    const auto& edition = LoadedBank(state.range(0), 2);
    for (auto _ : state) {
        state.PauseTiming();
        PrepareStatistics(state.range(0), 1);
        state.ResumeTiming();
        const auto outcome =
            sq::KeepStatisticsWithBank(Statistics(state.range(0)), *edition.Quesiti());
        if (outcome.update != sq::StatisticsUpdate::Remapped) {
            state.SkipWithError("no remap");
            break;
        }
        state.PauseTiming();
        fs::remove(outcome.backup);
        fs::remove(sq::SignatureFileName(outcome.backup));
        state.ResumeTiming();
    }
    sq::SetMessageHandler(previous);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_FingerprintBank)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchBanks)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckUnchangedBank)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemapFiles)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
