#include "netutil/NTString.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

TEST(NTString, GrowsByWholeStepsAcrossBufferSize) {
    NTString s;
    s.SetBufferSize(8);
    s.Append("abcdef");
    EXPECT_EQ(s.Capacity(), 8u);
    s.Append("ghij"); // crosses the first step
    EXPECT_EQ(s.Capacity(), 16u);
    s.Append(std::string(20, 'x')); // needs several steps at once
    EXPECT_EQ(s.Capacity(), 32u);
    EXPECT_EQ(s.Length(), 30);
    EXPECT_EQ(s.Value(), "abcdefghij" + std::string(20, 'x'));
    s.SetValue("nuovo"); // a written value starts from an empty buffer
    EXPECT_EQ(s.Capacity(), 8u);
    EXPECT_EQ(s.Value(), "nuovo");
    s.SetBufferSize(0); // a step below one would never make room
    EXPECT_EQ(s.BufferSize(), 1);
    s.Append("xyz");
    EXPECT_EQ(s.Value(), "nuovoxyz");
    EXPECT_EQ(NTString().BufferSize(), 10000);
}

TEST(NTString, PrependAndAppendLineKeepTheValueAcrossGrowth) {
    NTString s;
    s.SetBufferSize(4);
    s.Append("mondo");
    s.Prepend("ciao ");
    s.AppendLine("!");
    s.Prepend("");
    EXPECT_EQ(s.Value(), "ciao mondo!\r\n");
    EXPECT_EQ(s.Length(), 13);
}

TEST(NTString, SlicesAndCharacters) {
    NTString s;
    s.SetValue("abcd");
    const struct {
        long n;
        std::string left, right;
    } cases[] = {{0, "", ""},         {1, "a", "d"},        {3, "abc", "bcd"},
                 {4, "abcd", "abcd"}, {10, "abcd", "abcd"}, {-2, "", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(s.FromLeft(c.n), c.left) << c.n;
        EXPECT_EQ(s.FromRight(c.n), c.right) << c.n;
    }
    EXPECT_EQ(s.CharacterAt(1), "a");
    EXPECT_EQ(s.CharacterAt(4), "d");
    EXPECT_EQ(s.CharacterAt(0), "");
    EXPECT_EQ(s.CharacterAt(5), ""); // inside the buffer, beyond the value
}

TEST(NTString, CaseChangesCoverTheCodePage) {
    NTString s;
    s.SetValue("Perch\xE9 \xC8 \x9C\xFF z\x9A");
    s.UpperCase();
    EXPECT_EQ(s.Value(), "PERCH\xC9 \xC8 \x8C\x9F Z\x8A");
    s.LowerCase();
    EXPECT_EQ(s.Value(), "perch\xE9 \xE8 \x9C\xFF z\x9A");
    s.Append("X"); // the padding stayed blank
    EXPECT_EQ(s.Value(), "perch\xE9 \xE8 \x9C\xFF z\x9AX");
}

} // namespace
} // namespace sq
