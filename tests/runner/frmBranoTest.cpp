/*
 * Checks the text viewer with the shared ViewerFixture helpers. The window shows a question's hint
 * and passage in an editable text box, titles itself after them, and closes on Escape but not on
 * Enter, dropping its question when it closes.
 */
#include "runner/frmBrano.h"

#include "ViewerFixture.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace sq {
namespace {

namespace fs = std::filesystem;

// --- Text viewer ---

struct TextCase {
    const char* name;
    std::string hint;
    std::string brano;
    const char* caption;
    const char* shown; // UTF-8
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

class ViewersTextTest : public ViewersTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ViewersTextTest, composesCaptionAndText) {
    frmBrano window;
    window.SetQuesito(Question(GetParam().hint, GetParam().brano));
    window.show();

    EXPECT_EQ(QString::fromUtf8(GetParam().caption), window.windowTitle());
    const auto* text = window.findChild<QPlainTextEdit*>("txtTesto");
    ASSERT_TRUE(text);
    // "both" shows the hint first, then a blank line, then the passage.
    EXPECT_EQ(QString::fromUtf8(GetParam().shown), text->toPlainText());
    EXPECT_FALSE(text->isReadOnly());
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ViewersTextTest,
    ::testing::Values(TextCase{"explanationOnly", "Perch\xE9 &laquo;s\xEC&raquo;", "",
                               "Spiegazione", "Perch\xC3\xA9 \xC2\xABs\xC3\xAC\xC2\xBB\n\n"},
                      TextCase{"passageOnly", "", "Prima riga<br>seconda riga", "Brano",
                               "Prima riga\nseconda riga"},
                      TextCase{"both", "La spiegazione", "Il brano", "Brano",
                               "La spiegazione\n\nIl brano"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewersTest, escClosesTheTextViewerWhileEnterTypesANewLine) {
    frmBrano window;
    window.SetQuesito(Question("", "Il brano"));
    bool openAfterEnter = false;
    const int result = ExecWith(window, [&] {
        // Return reaches the focused text box and types a new line instead of closing the window.
        PressKey(window, Qt::Key_Return);
        openAfterEnter = window.isVisible();
        PressKey(window, Qt::Key_Escape);
    });

    EXPECT_TRUE(openAfterEnter);
    EXPECT_NE(kStuck, result);
    EXPECT_EQ(nullptr, window.Quesito());
}

} // namespace
} // namespace sq
