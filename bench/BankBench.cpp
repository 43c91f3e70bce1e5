// Loading and showing a large bank, each beside the least work it needs, in the same run:
//   - BM_MapAndSplitLines (the file mapped, its lines found) and BM_ReadAndSplitLines (read
//     into a string) are the floors of BM_LoadFromText;
//   - BM_DecodeOnly (every stored text decoded, nothing else) is the floor of BM_VisualGetters;
//   - BM_LoadMemory gives the resident memory a loaded bank holds beside its file's bytes,
//     and its peak while loading, per question.
// Items are questions throughout, so rates compare directly.
#include "BankGenerator.h"
#include "MemoryUse.h"
#include "TempFolder.h"
#include "bank/ModEncoding.h"
#include "bank/cDocumento.h"
#include "platform/TextFile.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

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

void BM_MapAndSplitLines(benchmark::State& state) {
    const auto& path = BankPath(state.range(0));
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        if (fd < 0 || ::fstat(fd, &info) != 0) {
            state.SkipWithError("cannot open the bank");
            break;
        }
        const auto size = static_cast<std::size_t>(info.st_size);
        void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        ::close(fd);
        if (map == MAP_FAILED) {
            state.SkipWithError("cannot map the bank");
            break;
        }
        std::size_t touched = 0;
        sq::ForEachLine(std::string_view(static_cast<const char*>(map), size),
                        [&touched](std::string_view line) {
                            touched += line.size();
                            if (!line.empty()) {
                                touched += static_cast<unsigned char>(line.front());
                            }
                        });
        benchmark::DoNotOptimize(touched);
        ::munmap(map, size);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * FileSize(path));
}

// The second argument 1 loads as the trainer does before it checks the statistics: with the
// text hashes of the bank's fingerprint taken on the way.
void BM_LoadFromText(benchmark::State& state) {
    const auto& path = BankPath(state.range(0));
    const auto hashes = state.range(1) ? sq::TextHashes::Take : sq::TextHashes::Skip;
    sq::cDocumento doc;
    for (auto _ : state) {
        // Freeing the previous bank is not loading: the program loads into a fresh document.
        state.PauseTiming();
        doc.Clear();
        state.ResumeTiming();
        doc.LoadFromText(path, nullptr, hashes);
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

// The stored texts the display getters start from, each decoded and nothing more.
void BM_DecodeOnly(benchmark::State& state) {
    const sq::cDocumento& doc = LoadedBank(state.range(0));
    if (!CheckCount(state, doc)) {
        return;
    }
    for (auto _ : state) {
        std::size_t decoded = 0;
        for (const auto& q : *doc.Quesiti()) {
            decoded += sq::DecodeField(q->Descrizione).size();
            decoded += sq::DecodeField(q->Note).size();
            decoded += sq::DecodeField(q->Hint).size();
            decoded += sq::DecodeField(q->Brano).size();
            for (int slot = 1; slot <= 4; ++slot) {
                decoded += sq::DecodeField(q->Risposta(slot)).size();
            }
        }
        benchmark::DoNotOptimize(decoded);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Counters in bytes a question: resident memory beside the file's bytes once loaded, and at
// the peak of loading; peak_ratio is the peak over the steady state (both counting the file).
void BM_LoadMemory(benchmark::State& state) {
    const auto& path = BankPath(state.range(0));
    const double questions = static_cast<double>(state.range(0));
    const double file = static_cast<double>(FileSize(path));
    std::optional<sq::bench::MemoryUse> use;
    for (auto _ : state) {
        use = sq::bench::MeasureInChild([&path](auto measure) {
            sq::cDocumento doc;
            doc.LoadFromText(path);
            measure();
        });
    }
    sq::bench::ReportPerQuestion(state, use, file, questions);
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
BENCHMARK(BM_MapAndSplitLines)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromText)
    ->ArgsProduct({{10'000, 100'000}, {0, 1}})
    ->ArgNames({"questions", "hashes"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeOnly)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VisualGetters)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMemory)->Arg(100'000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShuffleAnswers)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
