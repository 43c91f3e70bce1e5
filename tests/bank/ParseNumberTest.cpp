/*
 * Tests for ParseFlag and ParseNumber, which read text into a std::optional and give nullopt for
 * anything refused. FlagText's output must read back as the flag it came from.
 */
#include "bank/ParseNumber.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

TEST(ParseFlag, readsTheWordsInAnyCaseAndNumbersAndRefusesTheRest) {
    // Words match in any case and with blanks around them. A number counts as true when it is
    // nonzero, so "0.5" is true and "0.0" is false, while trailing letters or extra letters are
    // refused.
    const std::pair<const char*, std::optional<bool>> cases[] = {
        {"True", true},     {" false ", false},    {"TRUE", true},       {"0", false},
        {"-1", true},       {"+2", true},          {"0.5", true},        {"0.0", false},
        {"", std::nullopt}, {"yes", std::nullopt}, {"1x", std::nullopt}, {"Truee", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(expected, ParseFlag(text)) << '"' << text << '"';
    }
    EXPECT_EQ(std::optional<bool>(true), ParseFlag(FlagText(true)));
    EXPECT_EQ(std::optional<bool>(false), ParseFlag(FlagText(false)));
}

TEST(ParseNumber, readsWholeNumbersAndRefusesTheRest) {
    // Only int32 is accepted: 2147483647 passes and one more is refused. One sign and outer blanks
    // are allowed. "/" and ":" sit just below and above the digits in ASCII.
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"7", 7},
        {"0012", 12},
        {"999999999", 999999999},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-3", -3},
        {"+5", 5},
        {"+-5", std::nullopt},
        {" 12\t", 12},
        {"", std::nullopt},
        {"1a", std::nullopt},
        {"a1", std::nullopt},
        {"1 2", std::nullopt},
        {"1.5", std::nullopt},
        {"/", std::nullopt},
        {":", std::nullopt},
        {"99999999x", std::nullopt},
        {"\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(expected, ParseNumber(text)) << '"' << text << '"';
    }
}

} // namespace
} // namespace sq
