/*
 * Checks that once LoadItalianTranslation succeeds on the running application, a message box's
 * standard Yes, No and Cancel buttons show the expected labels.
 */
#include "platform/qt/Italian.h"

#include "platform/qt/QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace sq {
namespace {

TEST(Italian, standardButtonsSpeakItalian) {
    ASSERT_TRUE(LoadItalianTranslation(*QCoreApplication::instance()));
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Ampersands are stripped first, so only the visible label is compared and not its shortcut
    // marker.
    EXPECT_EQ("S\xC3\xAC", box.button(QMessageBox::Yes)->text().remove('&').toStdString());
    EXPECT_EQ("No", box.button(QMessageBox::No)->text().remove('&').toStdString());
    EXPECT_EQ("Annulla", box.button(QMessageBox::Cancel)->text().remove('&').toStdString());
}

} // namespace
} // namespace sq
