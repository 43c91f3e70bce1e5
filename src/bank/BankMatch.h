// Which question of a changed bank is which question of the bank before. First the same text
// and answers (the same question at a new code); then, among what is left, the same official
// number in the same topic (a text or an answer corrected). The rest of the old bank is gone,
// the rest of the new bank is new. Used to carry the statistics over, to map the codes of the
// answer log, and by the bank tool's diff.
#pragma once

#include "bank/BankFingerprint.h"

#include <cstdint>
#include <vector>

namespace sq {

enum class MatchKind : std::uint8_t {
    Dropped,    // no question of the new bank
    SameText,   // same text and answers
    SameNumber, // same official number and topic, text or answers changed
};

struct BankMatch {
    std::vector<std::int32_t> newCodeOf; // index old code - 1; 0 when dropped
    std::vector<MatchKind> kindOf;       // index old code - 1
    std::int32_t newCount = 0;           // questions in the new bank
    std::int32_t sameText = 0;
    std::int32_t sameNumber = 0;
    std::int32_t dropped = 0;

    std::int32_t Added() const { return newCount - sameText - sameNumber; }
    // The code in the new bank of the question that had `oldCode`; 0 when it is gone or the
    // code was never in the old bank.
    std::int32_t NewCode(std::int32_t oldCode) const;
    // Every question keeps its code and no question comes or goes.
    bool KeepsEveryCode() const;
};

// Duplicates pair in code order. A number-and-topic key is used only when exactly one old and
// one new question are left with it, and official number 0 (none) never matches.
BankMatch MatchBanks(const BankSignature& before, const BankSignature& after);

} // namespace sq
