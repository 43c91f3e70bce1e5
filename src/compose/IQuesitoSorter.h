// A sorter gives every question a text key for GetRandomized, or "_SKIP_" to leave it out.
// Keys of one ordering all have the same length and are made of digits, so text order is
// numeric order.
#pragma once

#include <string>

namespace sq {

class cQuesito;

inline constexpr const char* kSkipKey = "_SKIP_";

class IQuesitoSorter {
public:
    virtual ~IQuesitoSorter() = default;
    virtual std::string GetOrder(const cQuesito& oQuesito) const = 0;
};

} // namespace sq
