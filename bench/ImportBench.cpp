// Importing a competition of 3 x 1500 questions from its six official PDFs to checked bank
// files, beside the converter alone on the same files. BM_ConverterAlone is the floor the
// external converter sets; BM_BeyondConverter is the import's own work on the converted
// texts (copy into the work folder, parse, write, scramble, check) and is meant to stay
// under 10% of the floor. BM_WholeImport is both, as the user waits for them.
#include "BankGenerator.h"
#include "OfficialPdf.h"
#include "TempFolder.h"
#include "import/ImportChain.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Questions per topic. With the three topics below, each import covers 4500 questions, which is
// the item count every benchmark reports.
constexpr int kQuestions = 1500;
// Used both in the PDF file names and in the "BANCA-DATI" header line of each archive.
const char* const kTopics[] = {"CulturaGenerale", "Attitudinali", "Professionali"};

// One scratch folder shared by every benchmark for the whole run, created on first use.
sq::test::TempFolder& Folder() {
    static sq::test::TempFolder folder("sqbench-import");
    return folder;
}

// A question text of one to three printed lines, answers now and then on two lines.
QStringList ArchiveLines(int topic) {
    QStringList lines = {"CONSIGLIO REGIONALE DELLA CALABRIA",
                         "CODICE CONCORSO: 7",
                         "ARCHIVIO DEI QUESITI",
                         "Concorso pubblico, per esami, a 30 posti di funzionario",
                         QString("BANCA-DATI %1").arg(kTopics[topic]),
                         "Quesiti pubblicati a cura dell'ufficio",
                         "competente."};
    // Numbers are zero-padded to four digits, so question 7 prints as "0007.".
    for (int k = 1; k <= kQuestions; ++k) {
        lines << QString("%1. Nel quesito %2 del tema %3 si chiede quale delle seguenti "
                         "affermazioni sia corretta")
                     .arg(k, 4, 10, QChar('0'))
                     .arg(k)
                     .arg(topic + 1);
        // k % 3 continuation lines make questions of one to three lines: k = 3 has none, k = 4 has
        // one, k = 5 has two.
        for (int extra = 0; extra < k % 3; ++extra) {
            lines << QString("con riferimento alla norma %1 e alle sue modifiche successive")
                         .arg(k * 7 + extra);
        }
        for (int a = 0; a < 3; ++a) {
            lines << QString("%1) La risposta %2 al quesito %3, formulata in modo plausibile")
                         .arg(QChar('A' + a))
                         .arg(a + 1)
                         .arg(k);
            // An answer runs onto a second line when (k + a) is a multiple of 5; for k = 4 that is
            // answer B.
            if ((k + a) % 5 == 0) {
                lines << "e proseguita su una seconda riga del documento";
            }
        }
    }
    return lines;
}

QStringList GridLines() {
    QStringList lines = {"CONSIGLIO REGIONALE DELLA CALABRIA", "CODICE CONCORSO: 7",
                         "GRIGLIA DELLE RISPOSTE ESATTE"};
    for (int k = 1; k <= kQuestions; ++k) {
        // The right letter cycles with k % 3: question 1 gives B, 2 gives C and 3 gives A.
        lines << QString("%1 %2").arg(k, 4, 10, QChar('0')).arg(QChar('A' + k % 3));
    }
    return lines;
}

struct Inputs {
    std::filesystem::path pdfs;
    std::vector<std::string> names;
    std::vector<sq::ConvertedFile> converted; // converted once, for the work beyond
};

const Inputs& MakeInputs() {
    // Built once, on the first call. Each benchmark calls this before its timed loop, so writing
    // the PDFs and the first conversion are never timed.
    static Inputs inputs = [] {
        Inputs in;
        in.pdfs = Folder().Path() / "pdf";
        std::filesystem::create_directories(in.pdfs);
        for (int t = 0; t < 3; ++t) {
            const std::string archive = std::string("7-Archivio_") + kTopics[t] + ".pdf";
            const std::string grid = std::string("7-Griglia_") + kTopics[t] + ".pdf";
            sq::test::WriteOfficialPdf(ArchiveLines(t), 2,
                                       QString::fromStdString((in.pdfs / archive).string()));
            sq::test::WriteOfficialPdf(GridLines(), 2,
                                       QString::fromStdString((in.pdfs / grid).string()));
            in.names.push_back(archive);
            in.names.push_back(grid);
        }
        const auto texts = Folder().Path() / "texts";
        std::filesystem::create_directories(texts);
        std::string error;
        for (std::size_t k = 0; k < in.names.size(); ++k) {
            // Targets are numbered temp1.bin to temp6.bin in the order of names: archive, then
            // grid, for each topic.
            const auto target = texts / ("temp" + std::to_string(k + 1) + ".bin");
            sq::ConvertPdf(sq::FindConverter(), in.pdfs / in.names[k], target, error);
            in.converted.push_back({target, in.names[k]});
        }
        return in;
    }();
    return inputs;
}

// Appends to out, so callers pass an empty vector. It aborts on any failed conversion, so no
// timing ever includes a partial set of texts.
void ConvertAll(const Inputs& in, const std::filesystem::path& folder,
                std::vector<sq::ConvertedFile>& out) {
    std::string error;
    for (std::size_t k = 0; k < in.names.size(); ++k) {
        const auto target = folder / ("temp" + std::to_string(k + 1) + ".bin");
        if (sq::ConvertPdf(sq::FindConverter(), in.pdfs / in.names[k], target, error) !=
            sq::ConvertResult::Ok) {
            std::abort();
        }
        out.push_back({target, in.names[k]});
    }
}

// Converts into the same texts folder MakeInputs filled, overwriting the six files with the same
// content on each iteration.
void BM_ConverterAlone(benchmark::State& state) {
    const Inputs& in = MakeInputs();
    for (auto _ : state) {
        std::vector<sq::ConvertedFile> out;
        ConvertAll(in, Folder().Path() / "texts", out);
    }
    state.SetItemsProcessed(state.iterations() * 3 * kQuestions);
}
BENCHMARK(BM_ConverterAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// Requires the six files to yield exactly one bank, with no check faults and a clean report.
// Otherwise it aborts, so only successful imports are timed. Each call writes into the same
// conscal and banks folders.
void BuildChecked(const std::vector<sq::ConvertedFile>& converted) {
    const sq::ChainReport report =
        sq::BuildBanks(converted, Folder().Path() / "conscal", Folder().Path() / "banks");
    if (report.banks.size() != 1 || report.banks[0].checkFaults != 0 || !report.Clean()) {
        std::abort();
    }
}

// Reuses the texts converted once in MakeInputs, so only the work after conversion is timed.
void BM_BeyondConverter(benchmark::State& state) {
    const Inputs& in = MakeInputs();
    for (auto _ : state) {
        BuildChecked(in.converted);
    }
    state.SetItemsProcessed(state.iterations() * 3 * kQuestions);
}
BENCHMARK(BM_BeyondConverter)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WholeImport(benchmark::State& state) {
    const Inputs& in = MakeInputs();
    for (auto _ : state) {
        // A fresh conversion folder each iteration. Creating it is timed along with the conversion
        // and the build.
        sq::ConversionFolder scratch;
        std::string error;
        scratch.Create(error);
        std::vector<sq::ConvertedFile> converted;
        ConvertAll(in, scratch.Path(), converted);
        BuildChecked(converted);
    }
    state.SetItemsProcessed(state.iterations() * 3 * kQuestions);
}
BENCHMARK(BM_WholeImport)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // Chooses the offscreen platform only when none is set, so the benchmarks run without a
    // display while an explicit choice is kept.
    if (!std::getenv("QT_QPA_PLATFORM")) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    // The application object exists before benchmark::Initialize parses and removes its own flags
    // from argv.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
