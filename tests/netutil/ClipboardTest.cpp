/*
 * Sends single-byte text to the system clipboard through NTClipboardSetText and reads the
 * clipboard back with NTClipboardGetText, checking the conversion to and from Unicode both ways
 * and for empty text.
 */
#include "netutil/NTClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace sq {
namespace {

TEST(NTClipboard, TextGoesOutAndComesBackAsCodePageBytes) {
    NTClipboardSetText("Perch\xE9 \x80 5");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("Perché € 5"));
    QGuiApplication::clipboard()->setText(QString::fromUtf8("città ☃"));
    EXPECT_EQ(NTClipboardGetText(), "citt\xE0 ?"); // what the code page lacks becomes "?"
    NTClipboardSetText("");
    EXPECT_EQ(NTClipboardGetText(), "");
}

} // namespace
} // namespace sq
