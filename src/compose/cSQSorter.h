// Orders by the statistics file: wrong answers first, only wrong answers, or least shown
// first. Annulled questions are always left out.
#pragma once

#include "compose/IQuesitoSorter.h"

#include <memory>

namespace sq {

class cRecordBase;

class cSQSorter : public IQuesitoSorter {
public:
    std::shared_ptr<cRecordBase> RecordBase;
    bool PrimaErrate = false; // questions marked wrong first
    bool SoloErrate = false;  // only questions marked wrong; wins over PrimaErrate

    std::string GetOrder(const cQuesito& oQuesito) const override;
    // Reads the records of all the questions together.
    bool GetOrders(const std::vector<std::shared_ptr<cQuesito>>& questions,
                   std::vector<std::int64_t>& orders) const override;
};

// Primary and secondary number, seven digits each (values outside 0..9999999 are held at the
// nearest bound, so that every key keeps its length and text order stays numeric order).
std::string SorterKey(long long primary, long long secondary);
// The same key as a number.
std::int64_t SorterOrder(long long primary, long long secondary);

} // namespace sq
