#include "bank/BankMatch.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

// Entries written by hand: text hash, official number, topic hash.
BankSignature Sig(std::vector<QuestionFingerprint> questions) {
    BankSignature sig;
    sig.questions = std::move(questions);
    return sig;
}

TEST(BankMatch, pairsOnlyWhatCanBeToldApart) {
    const struct {
        const char* name;
        BankSignature before, after;
        std::vector<std::int32_t> newCodeOf;
    } cases[] = {
        // The same question twice: the copies pair in code order.
        {"duplicateTexts",
         Sig({{7, 1, 1}, {7, 2, 1}, {8, 3, 1}}),
         Sig({{8, 3, 1}, {7, 1, 1}, {7, 2, 1}}),
         {2, 3, 1}},
        // Texts changed, numbers and topics kept: paired by number.
        {"correctedTexts", Sig({{1, 10, 1}, {2, 11, 1}}), Sig({{3, 11, 1}, {4, 10, 1}}), {2, 1}},
        // The same number in another topic is another question.
        {"numberInAnotherTopic", Sig({{1, 10, 1}}), Sig({{2, 10, 2}}), {0}},
        // Two changed questions left with one number and topic: neither is guessed.
        {"ambiguousNumber", Sig({{1, 10, 1}, {2, 10, 1}}), Sig({{3, 10, 1}, {4, 10, 1}}), {0, 0}},
        // Official number 0 is no number.
        {"noNumber", Sig({{1, 0, 1}}), Sig({{2, 0, 1}}), {0}},
        // A text match is never taken away by a number match.
        {"textBeforeNumber", Sig({{1, 10, 1}, {2, 11, 1}}), Sig({{5, 10, 1}, {1, 12, 1}}), {2, 0}},
    };
    for (const auto& c : cases) {
        const BankMatch match = MatchBanks(c.before, c.after);
        EXPECT_EQ(c.newCodeOf, match.newCodeOf) << c.name;
        EXPECT_EQ(static_cast<std::int32_t>(c.after.questions.size()),
                  match.Added() + match.sameText + match.sameNumber)
            << c.name;
    }
}

} // namespace
} // namespace sq
