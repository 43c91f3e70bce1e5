#include "bank/cQuesito.h"

#include "bank/BankError.h"
#include "bank/ParseNumber.h"
#include "bank/RenderText.h"
#include "platform/Random.h"

#include <vector>

namespace sq {

namespace {

std::string Visual(std::string_view stored) {
    return DisplayTextOfField(stored);
}

void CheckSlot(int lettera) {
    if (lettera < 1 || lettera > cQuesito::kMaxRisposte) {
        throw BankError("Risposta " + std::to_string(lettera) + " inesistente");
    }
}

} // namespace

std::string cQuesito::VisualDescrizione() const {
    return Visual(Descrizione);
}
std::string cQuesito::VisualNote() const {
    return Visual(Note);
}
std::string cQuesito::VisualHint() const {
    return Visual(Hint);
}
std::string cQuesito::VisualBrano() const {
    return Visual(Brano);
}
std::string cQuesito::VisualRisposta(int lettera) const {
    return Visual(Risposta(lettera));
}

const BankText& cQuesito::Risposta(int lettera) const {
    CheckSlot(lettera);
    return risposte_[static_cast<std::size_t>(lettera - 1)];
}

void cQuesito::SetRisposta(int lettera, std::string_view text) {
    CheckSlot(lettera);
    risposte_[static_cast<std::size_t>(lettera - 1)] = text;
}

void cQuesito::SetRisposta(int lettera, BankText text) {
    CheckSlot(lettera);
    risposte_[static_cast<std::size_t>(lettera - 1)] = std::move(text);
}

void cQuesito::SwapRisposte(int a, int b) {
    CheckSlot(a);
    CheckSlot(b);
    std::swap(risposte_[static_cast<std::size_t>(a - 1)],
              risposte_[static_cast<std::size_t>(b - 1)]);
}

std::string cQuesito::Serial() const {
    std::string out;
    auto field = [&out](std::string_view value) {
        out.append(value);
        out.push_back('\0');
    };
    field(std::to_string(Codice));
    field(Descrizione);
    field(std::to_string(RispostaCorretta));
    field(std::to_string(RispostaData));
    field(std::to_string(Difficolta));
    for (const auto& answer : risposte_) {
        field(answer);
    }
    out.append(std::to_string(IDGazzetta));
    return out;
}

void cQuesito::SetSerial(std::string_view serial) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t nul = serial.find('\0', start);
        fields.push_back(serial.substr(start, nul == std::string_view::npos ? nul : nul - start));
        if (nul == std::string_view::npos) {
            break;
        }
        start = nul + 1;
    }
    auto number = [&fields](std::size_t index, std::int32_t& target) {
        if (index < fields.size()) {
            if (auto value = ParseNumber(fields[index])) {
                target = *value;
            }
        }
    };
    auto text = [&fields](std::size_t index, BankText& target) {
        if (index < fields.size()) {
            target = fields[index];
        }
    };
    number(0, Codice);
    text(1, Descrizione);
    number(2, RispostaCorretta);
    number(3, RispostaData);
    number(4, Difficolta);
    for (std::size_t slot = 0; slot < risposte_.size(); ++slot) {
        text(5 + slot, risposte_[slot]);
    }
    number(10, IDGazzetta);
}

QuesitoPtr cQuesito::GetClone() const {
    auto clone = std::make_shared<cQuesito>();
    clone->SetSerial(Serial());
    return clone;
}

void cQuesito::ShuffleAnswers(int n) {
    if (n <= 0) {
        return;
    }
    if (n > kMaxRisposte) {
        throw BankError("Numero di risposte " + std::to_string(n) + " non valido");
    }
    // The draw first, then the slots moved to their new places: no answer text is copied, and
    // the slots already taken are remembered apart from the texts, so that no text, whatever
    // it holds, can be mistaken for a taken slot.
    // Each position takes the first drawn slot (the word's top bits, as floor(Next() * 256)
    // would give) that is within the n and still free; a draw that misses is passed over.
    // Written without a branch on the draw, which no processor could predict.
    std::array<unsigned, kMaxRisposte> from{};
    unsigned taken = 0;
    for (int p = 0; p < n;) {
        const auto k = static_cast<unsigned>((Random::NextWord() >> 56) & 7);
        const bool free = (k < static_cast<unsigned>(n)) & (((taken >> k) & 1u) == 0);
        from[static_cast<std::size_t>(p)] = k;
        taken |= static_cast<unsigned>(free) << k;
        p += free ? 1 : 0;
    }
    const std::int32_t correct = RispostaCorretta;
    const std::int32_t given = RispostaData;
    for (int p = 0; p < n; ++p) {
        const auto slot = static_cast<std::int32_t>(from[static_cast<std::size_t>(p)]) + 1;
        if (correct == slot) {
            RispostaCorretta = p + 1;
        }
        if (given == slot) {
            RispostaData = p + 1;
        }
    }
    std::array<BankText, kMaxRisposte> moved;
    for (int p = 0; p < n; ++p) {
        moved[static_cast<std::size_t>(p)] =
            std::move(risposte_[static_cast<std::size_t>(from[static_cast<std::size_t>(p)])]);
    }
    for (int p = 0; p < n; ++p) {
        risposte_[static_cast<std::size_t>(p)] = std::move(moved[static_cast<std::size_t>(p)]);
    }
}

} // namespace sq
