#include "compose/ExamDraw.h"

#include "compose/RandomKey.h"
#include "compose/cEsaSorter.h"

#include <algorithm>
#include <map>
#include <utility>

namespace sq {

namespace {

void AddOnce(cQuesiti& exam, const QuesitoPtr& q) {
    if (!exam.ItemByCodice(q->Codice)) {
        exam.AddObject(q);
    }
}

// The candidates' positions in the order a cEsaSorter's draw gives them. Its draw gives every
// question of the bank a random key in bank order and sorts the chosen ones by it; the rows
// here hold the same keys in the same order and compare the same, so they sort the same.
std::vector<std::uint32_t> Draw(const std::vector<std::uint32_t>& candidates) {
    Random::Reseed();
    struct Row {
        int random;
        std::uint32_t index;
    };
    std::vector<Row> rows;
    rows.reserve(candidates.size());
    std::size_t next = 0;
    const std::uint32_t end = candidates.empty() ? 0 : candidates.back() + 1;
    for (std::uint32_t i = 0; i < end; ++i) {
        const int random = RandomKey();
        if (candidates[next] == i) {
            rows.push_back({random, i});
            ++next;
        }
    }
    std::sort(rows.begin(), rows.end(),
              [](const Row& a, const Row& b) { return a.random < b.random; });
    std::vector<std::uint32_t> order;
    order.reserve(rows.size());
    for (const auto& row : rows) {
        order.push_back(row.index);
    }
    return order;
}

} // namespace

QuesitiPtr DrawExam(const cQuesiti& bank, const std::vector<cSetEsame>& composition) {
    cQuesiti exam;
    const std::vector<QuesitoPtr> items(bank.begin(), bank.end());
    const bool everyTopic =
        std::all_of(items.begin(), items.end(), [](const QuesitoPtr& q) { return q->Argomento(); });
    if (!everyTopic) {
        // The sorter reports a question without topic, once for every row.
        for (const auto& row : composition) {
            cEsaSorter sorter;
            sorter.SetEsame = row;
            const auto drawn = bank.GetRandomized(&sorter)->GetFirstN(row.NumeroDomande);
            for (const auto& q : *drawn) {
                AddOnce(exam, q);
            }
        }
        return exam.GetRandomized(nullptr);
    }
    std::map<std::pair<std::int32_t, std::int32_t>, std::vector<std::uint32_t>> groups;
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        groups[{items[i]->Argomento()->Codice, items[i]->Difficolta}].push_back(i);
    }
    for (const auto& row : composition) {
        std::vector<std::uint32_t> candidates;
        if (row.IDArgomento != 0 && row.Difficolta != 0) {
            const auto group = groups.find({row.IDArgomento, row.Difficolta});
            if (group != groups.end()) {
                candidates = group->second;
            }
        } else {
            for (std::uint32_t i = 0; i < items.size(); ++i) {
                if ((row.IDArgomento == 0 || items[i]->Argomento()->Codice == row.IDArgomento) &&
                    (row.Difficolta == 0 || items[i]->Difficolta == row.Difficolta)) {
                    candidates.push_back(i);
                }
            }
        }
        const auto order = Draw(candidates);
        const auto n = static_cast<std::size_t>(std::max(row.NumeroDomande, 0));
        for (std::size_t k = 0; k < std::min(n, order.size()); ++k) {
            AddOnce(exam, items[order[k]]);
        }
    }
    return exam.GetRandomized(nullptr);
}

} // namespace sq
