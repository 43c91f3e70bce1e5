// The official archive and grid parser on arbitrary text. The first byte chooses the answer
// count (3 to 5) and whether the archive's lines 4 to 6 are a summary; the rest is the grid
// text, a NUL, then the archive text.
//
// The grid gives at most 5000 entries, each 0 or 1 to 5, and says how far its sequence went.
// The archive adds only whole questions numbered 1, 2, 3 ... within the topic, with codes
// following on, of the given topic and difficulty 0, with the grid's answer. Every field is
// cleaned: no tab, no line end, no blank at either end. Every fault has a line of the text
// (or the one after its end); a stopped archive reports exactly one fault that stops.
#include "FuzzCheck.h"
#include "bank/cDocumento.h"
#include "import/impConsCal.h"
#include "platform/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool Cleaned(const std::string& field) {
    return field.find_first_of("\t\n") == std::string::npos &&
           (field.empty() || (field.front() != ' ' && field.back() != ' '));
}

int Lines(std::string_view text) {
    int lines = 0;
    sq::ForEachLine(text, [&lines](std::string_view) { ++lines; });
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const int numRisposte = 3 + data[0] % 3;
    const bool withSummary = (data[0] & 4) != 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto nul = rest.find('\0');
    const std::string_view gridText = rest.substr(0, nul);
    const std::string_view archive =
        nul == std::string_view::npos ? std::string_view{} : rest.substr(nul + 1);

    std::vector<std::int32_t> grid;
    const int gridLines = Lines(gridText);
    const int next = sq::ParseGridText(gridText, grid, [&](int line, std::string) {
        SQ_FUZZ_CHECK(line >= 1 && line <= gridLines);
    });
    SQ_FUZZ_CHECK(grid.size() == 5000);
    SQ_FUZZ_CHECK(next >= 1 && next <= 5001 && next - 1 <= gridLines);
    for (std::size_t k = 0; k < grid.size(); ++k) {
        SQ_FUZZ_CHECK(grid[k] >= 0 && grid[k] <= 5);
        SQ_FUZZ_CHECK(grid[k] == 0 || static_cast<int>(k) + 1 < next);
    }

    sq::cDocumento doc;
    doc.SetNumRisposte(numRisposte);
    const auto topic = doc.Argomenti()->Add("Argomento");
    std::int32_t codice = 7; // a topic after others: codes go on from where they were
    const int archiveLines = Lines(archive);
    int stopping = 0;
    const auto result = sq::ParseArchiveText(
        archive, doc, topic, grid, codice, withSummary, [&](int line, std::string reason) {
            SQ_FUZZ_CHECK(line >= 1 && line <= archiveLines + 1);
            SQ_FUZZ_CHECK(!reason.empty());
            stopping += reason.rfind("nessuna risposta", 0) == 0 ? 0 : 1;
        });
    SQ_FUZZ_CHECK(stopping == (result.ok ? 0 : 1));
    SQ_FUZZ_CHECK(result.questions == doc.Quesiti()->Count());
    SQ_FUZZ_CHECK(codice == 7 + result.questions);
    SQ_FUZZ_CHECK(result.summary.find_first_of("\t\n") == std::string::npos);
    int id = 0;
    for (const auto& q : *doc.Quesiti()) {
        ++id;
        SQ_FUZZ_CHECK(q->Codice == 6 + id && q->IDGazzetta == id);
        SQ_FUZZ_CHECK(q->Argomento() == topic && q->Difficolta == 0);
        SQ_FUZZ_CHECK(q->RispostaCorretta == grid[static_cast<std::size_t>(id - 1)]);
        SQ_FUZZ_CHECK(Cleaned(q->Descrizione));
        for (int slot = 1; slot <= sq::cQuesito::kMaxRisposte; ++slot) {
            SQ_FUZZ_CHECK(Cleaned(q->Risposta(slot)));
            SQ_FUZZ_CHECK(slot <= numRisposte || q->Risposta(slot).empty());
        }
    }
    return 0;
}
