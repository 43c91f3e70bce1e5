// cQuesito::SetSerial on arbitrary bytes, NUL-separated fields.
//
// Set on a fresh question and on one whose every field already holds something else: each
// field present takes the input's text, or its number when ParseNumber converts it; a field
// missing or not converting keeps what the question held. The Serial text that comes out has
// eleven fields and is a fixed point: set on a fresh question, on a filled one, or copied with
// GetClone, it gives itself back.
#include "FuzzCheck.h"
#include "bank/ParseNumber.h"
#include "bank/cQuesito.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kCodice = 0, kDescrizione = 1, kCorretta = 2, kData = 3, kDifficolta = 4,
                      kPrimaRisposta = 5, kIDGazzetta = 10;

std::vector<std::string_view> Fields(std::string_view serial) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t nul = serial.find('\0', start);
        if (nul == std::string_view::npos) {
            fields.push_back(serial.substr(start));
            return fields;
        }
        fields.push_back(serial.substr(start, nul - start));
        start = nul + 1;
    }
}

// Every field different from a fresh question's and from what the other filled one holds.
void Fill(sq::cQuesito& q, int seed) {
    q.Codice = 1000 + seed;
    q.Descrizione = "descrizione " + std::to_string(seed);
    q.RispostaCorretta = 2000 + seed;
    q.RispostaData = 3000 + seed;
    q.Difficolta = 4000 + seed;
    for (int slot = 1; slot <= sq::cQuesito::kMaxRisposte; ++slot) {
        q.SetRisposta(slot, "risposta " + std::to_string(slot * 10 + seed));
    }
    q.IDGazzetta = 5000 + seed;
}

// SetSerial(input) on a copy of `before`, field by field.
void CheckSet(const sq::cQuesito& before, std::string_view input) {
    const auto fields = Fields(input);
    sq::cQuesito q = before;
    q.SetSerial(input);

    auto number = [&fields](std::size_t index, std::int32_t old) {
        if (index < fields.size()) {
            if (auto n = sq::ParseNumber(fields[index])) {
                return *n;
            }
        }
        return old;
    };
    auto text = [&fields](std::size_t index, const std::string& old) {
        return index < fields.size() ? std::string(fields[index]) : old;
    };
    SQ_FUZZ_CHECK(q.Codice == number(kCodice, before.Codice));
    SQ_FUZZ_CHECK(q.Descrizione == text(kDescrizione, before.Descrizione));
    SQ_FUZZ_CHECK(q.RispostaCorretta == number(kCorretta, before.RispostaCorretta));
    SQ_FUZZ_CHECK(q.RispostaData == number(kData, before.RispostaData));
    SQ_FUZZ_CHECK(q.Difficolta == number(kDifficolta, before.Difficolta));
    for (int slot = 1; slot <= sq::cQuesito::kMaxRisposte; ++slot) {
        SQ_FUZZ_CHECK(q.Risposta(slot) == text(kPrimaRisposta + static_cast<std::size_t>(slot - 1),
                                               before.Risposta(slot)));
    }
    SQ_FUZZ_CHECK(q.IDGazzetta == number(kIDGazzetta, before.IDGazzetta));

    const std::string serial = q.Serial();
    SQ_FUZZ_CHECK(std::count(serial.begin(), serial.end(), '\0') == 10);

    sq::cQuesito fresh;
    fresh.SetSerial(serial);
    SQ_FUZZ_CHECK(fresh.Serial() == serial);

    sq::cQuesito filled;
    Fill(filled, 7);
    filled.SetSerial(serial);
    SQ_FUZZ_CHECK(filled.Serial() == serial);

    SQ_FUZZ_CHECK(q.GetClone()->Serial() == serial);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CheckSet(sq::cQuesito{}, input);
    sq::cQuesito filled;
    Fill(filled, 3);
    CheckSet(filled, input);
    return 0;
}
