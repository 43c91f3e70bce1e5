// One multiple-choice question with up to five answers, as loaded from the bank. Texts stay
// scrambled as stored; the Visual getters give the display text. A question is one object
// however many collections hold it: a test refers to the very questions of its bank. The
// questions of a loaded bank sit side by side and their texts point into the bank's bytes.
#pragma once

#include "bank/BankText.h"
#include "bank/cArgomento.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace sq {

class cQuesito;
using QuesitoPtr = std::shared_ptr<cQuesito>;

class cQuesito {
public:
    static constexpr int kMaxRisposte = 5;
    static constexpr std::int32_t kAnnullato = 9;

    std::int32_t Codice = 0;           // 1-based ordinal in the bank file: the key everywhere
    BankText Descrizione;              // question text, scrambled
    std::int32_t IDGazzetta = 0;       // official number, shown as "codice"
    std::int32_t RispostaCorretta = 0; // 1..5 = A..E in the current answer order
    std::int32_t RispostaData = 0;     // 0 = not answered
    std::int32_t Difficolta = 0;       // 1, 2, 3; 9 = annulled
    BankText Brano;                    // reading passage, scrambled
    BankText Hint;                     // explanation, scrambled
    BankText Note;                     // note, scrambled
    BankText Immagine;                 // picture marker: non-empty when there is a picture

    // Display texts: decoded, rendered and trimmed anew at every call. A field that does not
    // decode raises BankError.
    std::string VisualDescrizione() const;
    std::string VisualNote() const;
    std::string VisualHint() const;
    std::string VisualBrano() const;
    std::string VisualRisposta(int lettera) const;

    // Eleven fields joined by NUL: Codice, Descrizione, RispostaCorretta, RispostaData,
    // Difficolta, answers 1 to 5, IDGazzetta. Setting leaves a missing field, or a number
    // that does not convert, as it was.
    std::string Serial() const;
    void SetSerial(std::string_view serial);

    const ArgomentoPtr& Argomento() const { return argomento_; }
    void SetArgomento(ArgomentoPtr topic) { argomento_ = std::move(topic); }

    // Answer slot 1 to 5, scrambled; any other slot raises BankError.
    const BankText& Risposta(int lettera) const;
    void SetRisposta(int lettera, std::string_view text);
    void SetRisposta(int lettera, BankText text);
    // Exchanges two answer slots; any slot outside 1 to 5 raises BankError.
    void SwapRisposte(int a, int b);

    // A copy through Serial: no topic, passage, explanation, note or picture.
    QuesitoPtr GetClone() const;

    // The hash of the question text and answers 1 to 5, taken by the loader while their bytes
    // were at hand, with the shape (where each text lay) it was taken from; the bank's
    // fingerprint uses it while the texts are still those. Zero shape: none taken.
    struct TextHashAtLoad {
        std::uint64_t hash = 0;
        std::uint64_t shape = 0;
    };
    const TextHashAtLoad& LoadedTextHash() const { return loadedTextHash_; }
    void SetLoadedTextHash(TextHashAtLoad taken) { loadedTextHash_ = taken; }

    // Puts answer slots 1 to n in random order, following the correct and the given answer.
    // Draws from the shared generator without re-seeding it.
    void ShuffleAnswers(int n);

private:
    std::array<BankText, kMaxRisposte> risposte_;
    ArgomentoPtr argomento_;
    TextHashAtLoad loadedTextHash_;
};

} // namespace sq
