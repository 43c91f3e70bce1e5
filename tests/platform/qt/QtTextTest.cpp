/*
 * Checks that ToQString turns each of the 256 byte values into one character and byte 0x80 into
 * U+20AC, that FromQString restores the same bytes, and that typed characters with no byte become
 * one question mark each.
 */
#include "platform/qt/QtText.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

TEST(QtText, convertsEveryCodeBothWays) {
    std::string all;
    for (int code = 0; code < 256; ++code) {
        all.push_back(static_cast<char>(code));
    }
    const QString shown = ToQString(all);
    EXPECT_EQ(256, shown.size());
    EXPECT_EQ(QChar(0x20AC), shown[0x80]);
    EXPECT_EQ(all, FromQString(shown));
}

TEST(QtText, typedCharactersOutsideTheCodePageBecomeOneQuestionMarkEach) {
    EXPECT_EQ("x?y?", FromQString(QString::fromUtf8("x\xE2\x88\x9Ey\xF0\x9F\x98\x80")));
}

} // namespace
} // namespace sq
