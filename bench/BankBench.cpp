// Loading and showing a large bank. BM_ReadAndSplitLines is the floor every loader pays
// (bringing the file into memory and finding its lines); BM_LoadFromText is meant to stay
// within three times that floor. Items are questions throughout, so rates compare directly.
#include "BankGenerator.h"
#include "TempFolder.h"
#include "bank/cDocumento.h"
#include "platform/TextFile.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr int kTopics = 20;

// One bank file per size for the whole run, in a folder removed at exit.
const std::filesystem::path& BankPath(std::int64_t questions) {
    static sq::test::TempFolder folder("sqbench-bank");
    static std::map<std::int64_t, std::filesystem::path> paths;
    auto it = paths.find(questions);
    if (it == paths.end()) {
        const sq::bench::BankShape shape{static_cast<int>(questions), kTopics, 1};
        it = paths.emplace(questions, sq::bench::WriteBankInFolder(folder.Path(), shape)).first;
    }
    return it->second;
}

// A loaded bank per size, shared by the benchmarks that only work on loaded questions.
sq::cDocumento& LoadedBank(std::int64_t questions) {
    static std::map<std::int64_t, std::unique_ptr<sq::cDocumento>> banks;
    auto& doc = banks[questions];
    if (!doc) {
        doc = std::make_unique<sq::cDocumento>();
        doc->LoadFromText(BankPath(questions));
    }
    return *doc;
}

bool CheckCount(benchmark::State& state, const sq::cDocumento& doc) {
    if (doc.Quesiti()->Count() != state.range(0)) {
        state.SkipWithError("the bank did not load whole");
        return false;
    }
    return true;
}

std::int64_t FileSize(const std::filesystem::path& path) {
    return static_cast<std::int64_t>(std::filesystem::file_size(path));
}

void BM_GenerateBank(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string bank = sq::bench::GenerateBank(static_cast<int>(state.range(0)), kTopics);
        bytes = bank.size();
        benchmark::DoNotOptimize(bank.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

void BM_ReadAndSplitLines(benchmark::State& state) {
    const auto& path = BankPath(state.range(0));
    for (auto _ : state) {
        std::string text;
        if (!sq::ReadWholeFile(path, text)) {
            state.SkipWithError("cannot read the bank");
            break;
        }
        // Looks at every line as the loader must (its length and its tag), no more.
        std::size_t touched = 0;
        sq::ForEachLine(text, [&touched](std::string_view line) {
            touched += line.size();
            if (!line.empty()) {
                touched += static_cast<unsigned char>(line.front());
            }
        });
        benchmark::DoNotOptimize(touched);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * FileSize(path));
}

void BM_LoadFromText(benchmark::State& state) {
    const auto& path = BankPath(state.range(0));
    sq::cDocumento doc;
    for (auto _ : state) {
        // Freeing the previous bank is not loading: the program loads into a fresh document.
        state.PauseTiming();
        doc.Clear();
        state.ResumeTiming();
        doc.LoadFromText(path);
    }
    if (CheckCount(state, doc)) {
        state.SetItemsProcessed(state.iterations() * state.range(0));
        state.SetBytesProcessed(state.iterations() * FileSize(path));
    }
}

void BM_VisualGetters(benchmark::State& state) {
    const sq::cDocumento& doc = LoadedBank(state.range(0));
    if (!CheckCount(state, doc)) {
        return;
    }
    std::int64_t stored = 0;
    for (const auto& q : *doc.Quesiti()) {
        stored += static_cast<std::int64_t>(q->Descrizione.size() + q->Note.size() +
                                            q->Hint.size() + q->Brano.size());
        for (int slot = 1; slot <= 4; ++slot) {
            stored += static_cast<std::int64_t>(q->Risposta(slot).size());
        }
    }
    for (auto _ : state) {
        std::size_t shown = 0;
        for (const auto& q : *doc.Quesiti()) {
            shown += q->VisualDescrizione().size();
            shown += q->VisualNote().size();
            shown += q->VisualHint().size();
            shown += q->VisualBrano().size();
            for (int slot = 1; slot <= 4; ++slot) {
                shown += q->VisualRisposta(slot).size();
            }
        }
        benchmark::DoNotOptimize(shown);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // Bytes are the scrambled bytes read, as in the load benchmarks.
    state.SetBytesProcessed(state.iterations() * stored);
}

void BM_ShuffleAnswers(benchmark::State& state) {
    sq::cDocumento& doc = LoadedBank(state.range(0));
    if (!CheckCount(state, doc)) {
        return;
    }
    for (auto _ : state) {
        doc.Quesiti()->ShuffleAnswers();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_GenerateBank)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndSplitLines)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromText)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VisualGetters)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShuffleAnswers)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
