#include "platform/Cp1252.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

TEST(Cp1252, everyCodeSurvivesTheRoundTripThroughUnicodeAndUtf8) {
    for (int code = 0; code < 256; ++code) {
        const auto byte = static_cast<unsigned char>(code);
        unsigned char back = 0;
        ASSERT_TRUE(UnicodeToCp1252(Cp1252ToUnicode(byte), back)) << code;
        EXPECT_EQ(code, back);
        const std::string one(1, static_cast<char>(byte));
        EXPECT_EQ(one, Utf8ToCp1252(Cp1252ToUtf8(one))) << code;
    }
}

TEST(Cp1252, mapsTheCharactersTheBanksUse) {
    const struct {
        unsigned char code;
        char32_t unicode;
    } cases[] = {{0x80, 0x20AC}, {0x85, 0x2026}, {0x93, 0x201C}, {0x94, 0x201D}, {0x8A, 0x0160},
                 {0xAB, 0x00AB}, {0xE0, 0x00E0}, {0xC8, 0x00C8}, {0x41, 0x0041}, {0x81, 0x0081}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.unicode, Cp1252ToUnicode(c.code)) << int(c.code);
    }
    EXPECT_EQ("perch\xC3\xA9 \xE2\x82\xAC", Cp1252ToUtf8("perch\xE9 \x80"));
}

TEST(Cp1252, charactersOutsideTheCodePageAndBrokenUtf8BecomeQuestionMarks) {
    EXPECT_EQ("a?b", Utf8ToCp1252("a\xE2\x88\x9E"
                                  "b"));              // infinity sign
    EXPECT_EQ("?", Utf8ToCp1252("\xF0\x9F\x98\x80")); // emoji
    EXPECT_EQ("?x", Utf8ToCp1252("\xC3x"));           // truncated sequence
    EXPECT_EQ("\xE0?", Utf8ToCp1252("\xC3\xA0\xC3")); // truncated at the end
}

TEST(Cp1252, foldsCaseOfAccentedLettersButNotOfSigns) {
    EXPECT_EQ("citt\xE0 \x9A\x9C\xFF \xD7 \xF7", FoldCaseCp1252("CITT\xC0 \x8A\x8C\x9F \xD7 \xF7"));
}

} // namespace
} // namespace sq
