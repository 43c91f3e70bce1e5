// Selects the questions of one exam composition row; all of them share one key, so that
// GetRandomized puts them in random order.
#pragma once

#include "compose/IQuesitoSorter.h"
#include "state/cSetEsame.h"

namespace sq {

class cEsaSorter : public IQuesitoSorter {
public:
    cSetEsame SetEsame;

    // A question without topic raises BankError, and with it the whole ordering fails.
    std::string GetOrder(const cQuesito& oQuesito) const override;
    bool GetOrders(const std::vector<std::shared_ptr<cQuesito>>& questions,
                   std::vector<std::int64_t>& orders) const override;
};

} // namespace sq
