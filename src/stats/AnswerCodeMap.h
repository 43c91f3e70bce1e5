// The codes of the answer log are the codes the questions had when the answer was given; the
// log is never rewritten. After a bank change, this maps such a code to the code the same
// question has now, through the fingerprints kept with each statistics backup and the same
// matching that moved the statistics.
#pragma once

#include "bank/BankMatch.h"
#include "platform/Clock.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace sq {

class AnswerCodeMap {
public:
    // Reads the fingerprints beside `statisticsFile` and beside each of its backups. Without
    // them (no bank change yet, or files lost) every code maps to itself.
    static AnswerCodeMap Load(const std::filesystem::path& statisticsFile);

    // The current code of the question logged with `code` at `when`; 0 when that question is
    // no longer in the bank.
    std::int32_t CurrentCode(std::int32_t code, Clock::TimePoint when) const;

    // How many bank changes the map knows of.
    std::size_t Changes() const { return changes_.size(); }

private:
    struct Change {
        std::int64_t retiredAt = 0; // the bank before this time is the one matched below
        BankMatch toCurrent;
    };
    std::vector<Change> changes_; // oldest first
};

} // namespace sq
