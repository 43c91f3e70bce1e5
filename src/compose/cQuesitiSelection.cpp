// The selection and ordering operations of cQuesiti. They belong to the test composition and
// live here with the sorters they use.
#include "bank/cQuesiti.h"
#include "compose/IQuesitoSorter.h"
#include "compose/RandomKey.h"
#include "platform/Cp1252.h"
#include "platform/ErrorText.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>

namespace sq {

namespace {

// Blanks on either side do not hide the skip key: "  _SKIP_ " is still left out.
bool IsSkip(std::string_view key) {
    while (!key.empty() && key.front() == ' ') {
        key.remove_prefix(1);
    }
    while (!key.empty() && key.back() == ' ') {
        key.remove_suffix(1);
    }
    return key == kSkipKey;
}

// One question in a text-keyed draw: the sorter's key, the random tie-breaker and the question's
// position in items_.
struct Row {
    std::string order;
    int random;
    std::size_t index; // in the source collection
};

// A row keyed by a whole number: sorts as a Row whose text key orders as the number does.
struct NumericRow {
    std::int64_t order;
    int random;
    std::uint32_t index;
};

} // namespace

// Keeps the questions for which keep returns true, in their order in this collection.
template <typename Keep> QuesitiPtr cQuesiti::Where(Keep keep) const {
    auto result = std::make_shared<cQuesiti>();
    for (const auto& q : items_) {
        if (keep(*q)) {
            result->Append(q);
        }
    }
    return result;
}

QuesitiPtr cQuesiti::GetFirstN(int quanti) const {
    auto result = std::make_shared<cQuesiti>();
    // Holds quanti to 0..Count(): -3 gives an empty result, and 50 from a collection of 20 gives
    // all 20.
    const int n = std::min(std::max(quanti, 0), Count());
    result->Reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        result->Append(items_[static_cast<std::size_t>(i)]);
    }
    return result;
}

QuesitiPtr cQuesiti::EliminaQuesitiAnnullati() const {
    return Where([](const cQuesito& q) { return q.Difficolta != cQuesito::kAnnullato; });
}

QuesitiPtr cQuesiti::GetRangeGazzetta(std::int32_t primoID, std::int32_t ultimoID) const {
    // An ultimoID of zero or less takes 999999 as the last ID.
    const std::int32_t last = ultimoID <= 0 ? 999999 : ultimoID;
    return Where([&](const cQuesito& q) {
        return q.IDGazzetta >= primoID && q.IDGazzetta <= last &&
               q.Difficolta != cQuesito::kAnnullato;
    });
}

QuesitiPtr cQuesiti::FilterByArgomento(const ArgomentoPtr& oArgomento) const {
    // Checking oArgomento first means a null topic selects nothing, not even the questions whose
    // Argomento() is null.
    return Where([&](const cQuesito& q) { return oArgomento && q.Argomento() == oArgomento; });
}

QuesitiPtr cQuesiti::GetRandomized(const IQuesitoSorter* sorter) const {
    // Each draw reseeds the shared generator that RandomKey reads.
    Random::Reseed();
    // Keys as numbers where the sorter gives them: the rows then compare exactly as their
    // texts would, in the same sort, so the same draw gives the same order.
    std::vector<std::int64_t> orders;
    std::vector<Row> rows;
    std::vector<NumericRow> numeric;
    // Stays true with no sorter; every question that is not annulled is then kept with key 0, so
    // the result is all of them in random order.
    bool byNumber = true;
    try {
        if (sorter) {
            // GetOrders either fills one number per question or returns false, which sends the
            // draw down the text path.
            byNumber = sorter->GetOrders(items_, orders);
        }
        if (byNumber) {
            numeric.reserve(items_.size());
            for (std::size_t i = 0; i < items_.size(); ++i) {
                if (!sorter) {
                    if (items_[i]->Difficolta != cQuesito::kAnnullato) {
                        numeric.push_back({0, RandomKey(), static_cast<std::uint32_t>(i)});
                    }
                    continue;
                }
                // Every row draws its random key, skipped or not, as the table is built.
                const int random = RandomKey();
                if (orders[i] != kSkipOrder) {
                    numeric.push_back({orders[i], random, static_cast<std::uint32_t>(i)});
                }
            }
        } else {
            rows.reserve(items_.size());
            for (std::size_t i = 0; i < items_.size(); ++i) {
                // The random key is drawn before GetOrder and for skipped questions too, one per
                // question as in the numeric path, so question i takes the same random key
                // whichever path is used.
                const int random = RandomKey();
                std::string order = sorter->GetOrder(*items_[i]);
                if (!IsSkip(order)) {
                    rows.push_back({std::move(order), random, i});
                }
            }
        }
    } catch (const std::exception& e) {
        // Any exception of the sorter, such as BankError for a question without topic, shows this
        // message and gives an empty collection rather than a partial draw.
        ShowMessage({"ERRORE IN ESTRAZIONE DEI QUESITI (\"" + DescribeError(e) + "\").",
                     "Studiaquiz", MessageIcon::None, MessageButtons::Ok, MessageAnswer::Ok});
        return std::make_shared<cQuesiti>();
    }
    auto result = std::make_shared<cQuesiti>();
    if (byNumber) {
        // Keys decide first and random numbers only break ties: keys 1 and 2 with random 500 and
        // 30 still put key 1 first.
        std::sort(numeric.begin(), numeric.end(), [](const NumericRow& a, const NumericRow& b) {
            if (a.order != b.order) {
                return a.order < b.order;
            }
            return a.random < b.random;
        });
        result->Reserve(numeric.size());
        for (const auto& row : numeric) {
            result->Append(items_[row.index]);
        }
        return result;
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.order != b.order) {
            return a.order < b.order;
        }
        return a.random < b.random;
    });
    result->Reserve(rows.size());
    for (const auto& row : rows) {
        result->Append(items_[row.index]);
    }
    return result;
}

QuesitiPtr cQuesiti::GetSorted() const {
    std::vector<std::pair<std::string, std::size_t>> rows;
    rows.reserve(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // The key is the first 127 bytes of the description, case-folded as Windows-1252;
        // stable_sort keeps equal keys in their source order.
        rows.emplace_back(FoldCaseCp1252(std::string_view(items_[i]->Descrizione).substr(0, 127)),
                          i);
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    auto result = std::make_shared<cQuesiti>();
    result->Reserve(rows.size());
    for (const auto& row : rows) {
        result->Append(items_[row.second]);
    }
    return result;
}

} // namespace sq
