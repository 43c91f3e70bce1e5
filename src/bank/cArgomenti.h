// The topics of a bank, in order of first appearance, keyed by name without regard to case.
#pragma once

#include "bank/cArgomento.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sq {

class cArgomenti {
public:
    // 1-based position or name; a missing topic raises BankError.
    const ArgomentoPtr& Item(int position) const;
    const ArgomentoPtr& Item(std::string_view name) const;
    // As Item, but a missing topic gives none.
    ArgomentoPtr SafeItem(int position) const;
    ArgomentoPtr SafeItem(std::string_view name) const;

    int Count() const { return static_cast<int>(items_.size()); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // The existing topic of that name (case ignored), or a new one appended with the next code.
    ArgomentoPtr Add(std::string_view name);
    void Clear();

private:
    std::vector<ArgomentoPtr> items_;
    std::unordered_map<std::string, std::size_t> byName_;
};

} // namespace sq
