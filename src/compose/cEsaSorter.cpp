/*
 * Gives every question of the row's topic and difficulty the same key, SorterKey(1, 1) or
 * SorterOrder(1, 1), and skips the rest, so GetRandomized orders the selected questions only by
 * their random keys.
 */
#include "compose/cEsaSorter.h"

#include "bank/BankError.h"
#include "bank/cQuesito.h"
#include "compose/cSQSorter.h"

namespace sq {

namespace {

bool Selected(const cSetEsame& row, const cQuesito& q) {
    if (!q.Argomento()) {
        throw BankError("Quesito " + std::to_string(q.Codice) + " senza argomento");
    }
    // A zero topic or zero difficulty in the row matches any question.
    return (row.IDArgomento == 0 || q.Argomento()->Codice == row.IDArgomento) &&
           (row.Difficolta == 0 || q.Difficolta == row.Difficolta);
}

} // namespace

std::string cEsaSorter::GetOrder(const cQuesito& oQuesito) const {
    return Selected(SetEsame, oQuesito) ? SorterKey(1, 1) : kSkipKey;
}

bool cEsaSorter::GetOrders(const std::vector<std::shared_ptr<cQuesito>>& questions,
                           std::vector<std::int64_t>& orders) const {
    orders.resize(questions.size());
    for (std::size_t i = 0; i < questions.size(); ++i) {
        orders[i] = Selected(SetEsame, *questions[i]) ? SorterOrder(1, 1) : kSkipOrder;
    }
    return true;
}

} // namespace sq
