// A sorter gives every question a text key for GetRandomized, or "_SKIP_" to leave it out.
// Keys of one ordering all have the same length and are made of digits, so text order is
// numeric order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sq {

class cQuesito;

inline constexpr const char* kSkipKey = "_SKIP_";
inline constexpr std::int64_t kSkipOrder = -1;

class IQuesitoSorter {
public:
    virtual ~IQuesitoSorter() = default;
    virtual std::string GetOrder(const cQuesito& oQuesito) const = 0;

    // The keys of many questions at once, as whole numbers that order as GetOrder's texts do
    // (kSkipOrder for a question left out), or false when this sorter has only text keys.
    // Raises as GetOrder would, at the first question GetOrder would raise for.
    virtual bool GetOrders(const std::vector<std::shared_ptr<cQuesito>>& questions,
                           std::vector<std::int64_t>& orders) const {
        (void)questions;
        (void)orders;
        return false;
    }
};

} // namespace sq
