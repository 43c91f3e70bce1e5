// The selection and ordering operations of cQuesiti. They belong to the test composition and
// live here with the sorters they use.
#include "bank/cQuesiti.h"
#include "compose/IQuesitoSorter.h"
#include "platform/Cp1252.h"
#include "platform/ErrorText.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>

namespace sq {

namespace {

template <typename Keep> QuesitiPtr Select(const cQuesiti& source, Keep keep) {
    auto result = std::make_shared<cQuesiti>();
    for (const auto& q : source) {
        if (keep(*q)) {
            result->AddObject(q);
        }
    }
    return result;
}

bool IsSkip(std::string_view key) {
    while (!key.empty() && key.front() == ' ') {
        key.remove_prefix(1);
    }
    while (!key.empty() && key.back() == ' ') {
        key.remove_suffix(1);
    }
    return key == kSkipKey;
}

// The random key of a row: a whole number 0 to 99000.
int RandomKey() {
    return static_cast<int>(std::lround(Random::Next() * 99000.0));
}

struct Row {
    std::string order;
    int random;
    std::size_t index; // in the source collection
};

} // namespace

QuesitiPtr cQuesiti::GetFirstN(int quanti) const {
    auto result = std::make_shared<cQuesiti>();
    const int n = std::min(std::max(quanti, 0), Count());
    result->Reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        result->AddObject(items_[static_cast<std::size_t>(i)]);
    }
    return result;
}

QuesitiPtr cQuesiti::EliminaQuesitiAnnullati() const {
    return Select(*this, [](const cQuesito& q) { return q.Difficolta != cQuesito::kAnnullato; });
}

QuesitiPtr cQuesiti::GetRangeGazzetta(std::int32_t primoID, std::int32_t ultimoID) const {
    const std::int32_t last = ultimoID <= 0 ? 999999 : ultimoID;
    return Select(*this, [&](const cQuesito& q) {
        return q.IDGazzetta >= primoID && q.IDGazzetta <= last &&
               q.Difficolta != cQuesito::kAnnullato;
    });
}

QuesitiPtr cQuesiti::FilterByArgomento(const ArgomentoPtr& oArgomento) const {
    return Select(*this,
                  [&](const cQuesito& q) { return oArgomento && q.Argomento() == oArgomento; });
}

QuesitiPtr cQuesiti::GetRandomized(const IQuesitoSorter* sorter) const {
    Random::Reseed();
    std::vector<Row> rows;
    rows.reserve(items_.size());
    try {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const cQuesito& q = *items_[i];
            if (!sorter) {
                if (q.Difficolta != cQuesito::kAnnullato) {
                    rows.push_back({{}, RandomKey(), i});
                }
                continue;
            }
            // Every row draws its random key, skipped or not, as the table is built.
            const int random = RandomKey();
            std::string order = sorter->GetOrder(q);
            if (!IsSkip(order)) {
                rows.push_back({std::move(order), random, i});
            }
        }
    } catch (const std::exception& e) {
        ShowMessage({"ERRORE IN ESTRAZIONE DEI QUESITI (\"" + DescribeError(e) + "\").",
                     "Studiaquiz", MessageIcon::None, MessageButtons::Ok, MessageAnswer::Ok});
        return std::make_shared<cQuesiti>();
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.order != b.order) {
            return a.order < b.order;
        }
        return a.random < b.random;
    });
    auto result = std::make_shared<cQuesiti>();
    result->Reserve(rows.size());
    for (const auto& row : rows) {
        result->AddObject(items_[row.index]);
    }
    return result;
}

QuesitiPtr cQuesiti::GetSorted() const {
    std::vector<std::pair<std::string, std::size_t>> rows;
    rows.reserve(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) {
        rows.emplace_back(FoldCaseCp1252(std::string_view(items_[i]->Descrizione).substr(0, 127)),
                          i);
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    auto result = std::make_shared<cQuesiti>();
    result->Reserve(rows.size());
    for (const auto& row : rows) {
        result->AddObject(items_[row.second]);
    }
    return result;
}

} // namespace sq
