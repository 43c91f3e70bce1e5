#include "bank/ParseNumber.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

TEST(ParseFlag, readsTheWordsInAnyCaseAndNumbersAndRefusesTheRest) {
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

} // namespace
} // namespace sq
