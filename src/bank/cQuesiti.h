// An ordered collection of questions keyed by "cod" and the question code. The bank's own
// collection owns its questions; every other collection (a test, a selection) shares them.
#pragma once

#include "bank/cQuesito.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sq {

struct BankStorage;
class IQuesitoSorter;
class cQuesiti;
using QuesitiPtr = std::shared_ptr<cQuesiti>;

class cQuesiti {
public:
    // 1-based position, or a key "cod" + code (case ignored); missing raises BankError.
    const QuesitoPtr& Item(int position) const;
    const QuesitoPtr& Item(std::string_view key) const;
    // The question with that code, or none; never raises.
    QuesitoPtr ItemByCodice(std::int32_t codice) const;

    // How many answer slots ShuffleAnswers uses; set only by the bank and the print wizard.
    std::int32_t NumRisposte() const { return numRisposte_; }
    void SetNumRisposte(std::int32_t n) { numRisposte_ = n; }

    int Count() const { return static_cast<int>(items_.size()); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    void Reserve(std::size_t n);

    // One digit per question, in collection order. Setting raises BankError at the first
    // position that is missing or not a digit; the questions before it keep what was set.
    std::string RisposteDate() const;
    void SetRisposteDate(std::string_view digits);
    std::string RisposteCorrette() const;
    void SetRisposteCorrette(std::string_view digits);

    // After a reload, puts the correct answer of every answered question back under the
    // saved letter, so that the saved given answer still compares correctly.
    void SetRisposteCorretteFix(std::string_view digits);

    int NumRisposteEsatte() const;
    int NumberOfCorrectAnswers(int lettera) const;

    // Selection and ordering (with the test composition). Each returns a new collection that
    // holds the very same questions, with answer count 0; this one is left as it is.
    QuesitiPtr GetFirstN(int quanti) const;
    QuesitiPtr EliminaQuesitiAnnullati() const;
    // Official numbers from primoID to ultimoID (no upper bound when ultimoID <= 0), annulled
    // questions left out.
    QuesitiPtr GetRangeGazzetta(std::int32_t primoID, std::int32_t ultimoID) const;
    // The questions whose topic is that very object.
    QuesitiPtr FilterByArgomento(const ArgomentoPtr& oArgomento) const;
    // A fresh random order (annulled questions left out), or the sorter's order with ties at
    // random and the questions it skips left out. A failing sorter shows a message and gives
    // an empty collection.
    QuesitiPtr GetRandomized(const IQuesitoSorter* sorter) const;
    // By the first 127 characters of the stored question text, in lower case.
    QuesitiPtr GetSorted() const;

    // Every question of a loaded bank, which must carry codes 1, 2, 3 ... in order, appended
    // to this empty collection; each one keeps the whole storage alive.
    void AdoptStorage(const std::shared_ptr<BankStorage>& storage);

    // A new question with that code; a code already present raises BankError.
    QuesitoPtr Add(std::int32_t codice);
    // The given question itself, not a copy; a code already present raises BankError.
    QuesitoPtr AddObject(QuesitoPtr quesito);

    // Re-seeds the generator, then shuffles every question over NumRisposte slots.
    void ShuffleAnswers();

    void Clear();

private:
    void Insert(QuesitoPtr quesito);
    // For selections of another collection, whose codes are known to differ: no check, and
    // the map of codes is left to be made by the first look-up that needs it.
    void Append(const QuesitoPtr& quesito);
    template <typename Keep> QuesitiPtr Where(Keep keep) const;

    std::vector<QuesitoPtr> items_;
    // Position of each code. A bank holds codes 1, 2, 3 ... in order, so while every code
    // equals its position no map is needed; otherwise the map is made when first needed.
    std::optional<std::uint32_t> IndexOf(std::int32_t codice) const;
    bool dense_ = true;
    mutable bool mapped_ = true; // byCode_ holds every item (when not dense)
    mutable std::unordered_map<std::int32_t, std::uint32_t> byCode_;
    std::int32_t numRisposte_ = 0;
};

} // namespace sq
