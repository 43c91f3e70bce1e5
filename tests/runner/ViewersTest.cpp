/*
 * Tests the three small windows of the runner: the answer feedback window frmMessage, the text
 * viewer frmBrano and the picture viewer frmImmagineDyn. Every test starts from a fresh temporary
 * program folder with an empty img subfolder, where picture files are written under the names the
 * viewer looks for. Windows are either shown and inspected through their named children, or run
 * modally through ExecWith while keys or clicks are sent from inside their event loop. Sizes are
 * checked in pixels derived from twips, so the expectations follow the screen's conversion factor
 * rather than fixed pixel counts.
 */
#include "bank/ModEncoding.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/Screen.h"
#include "runner/PictureViewerLayout.h"
#include "runner/frmBrano.h"
#include "runner/frmImmagineDyn.h"
#include "runner/frmMessage.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace sq {
namespace {

namespace fs = std::filesystem;

// exec() result of a window that did not close by itself: the safety timer closed it.
constexpr int kStuck = 99;

// Runs `dialog` modally; `whileOpen` runs once its event loop turns. A window that does not
// close is closed after two seconds with kStuck, so a fault fails the test instead of hanging it.
int ExecWith(QDialog& dialog, const std::function<void()>& whileOpen) {
    // A zero timeout queues the call, so whileOpen runs only once exec() has started its loop and
    // the window is shown.
    QTimer::singleShot(0, &dialog, whileOpen);
    // With the dialog as context object, the timer is dropped if the dialog is destroyed first.
    QTimer::singleShot(2000, &dialog, [&dialog] { dialog.done(kStuck); });
    return dialog.exec();
}

void PressKey(QDialog& dialog, Qt::Key key) {
    // Keys go to the focused child as a real keypress would, for example the text box of the text
    // viewer. The dialog itself takes them when nothing has focus.
    QWidget* target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    QTest::keyClick(target, key);
}

QuesitoPtr Question(const std::string& hint, const std::string& brano) {
    auto q = std::make_shared<cQuesito>();
    // An empty string leaves the field untouched, so a question can carry only a hint, only a
    // passage, or both.
    if (!hint.empty()) {
        q->Hint = EncodeField(hint, false);
    }
    if (!brano.empty()) {
        q->Brano = EncodeField(brano, false);
    }
    return q;
}

QuesitoPtr PictureQuestion(int idGazzetta) {
    auto q = std::make_shared<cQuesito>();
    // The viewer loads img/dom<IDGazzetta>.gif from the program folder, the name that WritePicture
    // and the demo copy use.
    q->IDGazzetta = idGazzetta;
    q->Immagine = EncodeField("1", false); // a marker only: it does not name the file
    return q;
}

int ToTwipsX(int pixels) {
    // Rounds to the nearest twip. At 15 twips per pixel, 300 pixels give 4500 twips.
    return static_cast<int>(std::lround(pixels * TwipsPerPixelX()));
}
int ToTwipsY(int pixels) {
    return static_cast<int>(std::lround(pixels * TwipsPerPixelY()));
}

// A one-colour GIF of any size. Every pixel goes out as a clear code and a literal, so the LZW
// codes stay three bits wide and no compressor is needed.
std::string SolidGif(int width, int height) {
    std::string gif = "GIF89a";
    // Writes a 16-bit value low byte first; 300 goes out as 44 and then 1.
    const auto word = [&gif](int value) {
        gif.push_back(static_cast<char>(value & 0xFF));
        gif.push_back(static_cast<char>(value >> 8));
    };
    word(width);
    word(height);
    gif.append("\x80\x00\x00", 3);             // two-colour global table
    gif.append("\x00\x00\x80\xFF\xFF\xFF", 6); // navy, white
    // The image descriptor places one image at (0,0) covering the whole picture. The flags byte
    // after it is zero.
    gif.push_back(',');
    word(0);
    word(0);
    word(width);
    word(height);
    gif.push_back('\0');
    gif.push_back('\x02'); // LZW minimum code size

    std::string data;
    unsigned bits = 0;
    int count = 0;
    // Packs 3-bit codes low bit first into bits and moves every completed byte into data.
    const auto code = [&](unsigned value) {
        bits |= value << count;
        count += 3;
        while (count >= 8) {
            data.push_back(static_cast<char>(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    // Each pixel is a clear code followed by colour index 0. Because the table restarts at every
    // pixel, it never grows and the codes never widen past three bits.
    for (int i = 0; i < width * height; ++i) {
        code(4);
        code(0);
    }
    // End-of-information code. For a 1×1 picture the codes 4, 0 and 5 take 9 bits: 324 leaves one
    // byte of 68 and one bit still pending.
    code(5);
    // Flushes the last partial byte; in the 1×1 case that is the single bit left, which gives a
    // second byte of 1.
    if (count > 0) {
        data.push_back(static_cast<char>(bits & 0xFF));
    }
    // Image data goes out in sub-blocks of at most 255 bytes, each preceded by its length.
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, data.size() - at);
        gif.push_back(static_cast<char>(n));
        gif.append(data, at, n);
    }
    // A zero-length block ends the image data, and ';' ends the file.
    gif.push_back('\0');
    gif.push_back(';');
    return gif;
}

// From the test data folder, not __FILE__: a compiler cache may make __FILE__ relative.
const fs::path kDemoPicture =
    fs::path(SQ_TEST_DATA).parent_path().parent_path() / "data" / "img" / "dom323.gif";

class ViewersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a usable temporary folder the test stops here, before the program folder is
        // pointed anywhere.
        ASSERT_TRUE(folder_.isValid());
        // Points the program folder at the temporary folder, so that the viewers look for pictures
        // there.
        SetProgramFolder(Folder());
        fs::create_directory(Folder() / "img");
    }
    // Clears the program folder before folder_ is destroyed with the fixture, so no later code
    // sees a removed folder.
    void TearDown() override { SetProgramFolder({}); }

    fs::path Folder() const { return fs::path(folder_.path().toStdString()); }

    void WritePicture(int idGazzetta, const std::string& bytes) const {
        std::ofstream out(Folder() / "img" / ("dom" + std::to_string(idGazzetta) + ".gif"),
                          std::ios::binary);
        out << bytes;
    }

private:
    // QTemporaryDir deletes the folder and its contents when the fixture is destroyed.
    QTemporaryDir folder_;
};

// --- Feedback window ---

QColor BandColour(const frmMessage& window) {
    // The colour is read from the band's palette, which shows only if the band fills its
    // background; that is why both are checked.
    const auto* band = window.findChild<QFrame*>("picBand");
    EXPECT_TRUE(band && band->autoFillBackground());
    // A missing band gives an invalid colour, so the comparison fails instead of the test
    // crashing.
    return band ? band->palette().color(QPalette::Window) : QColor();
}

QString Text(const QWidget& window, const char* name) {
    const auto* label = window.findChild<QLabel*>(name);
    EXPECT_TRUE(label) << name;
    // A missing label gives an empty string, so the text comparison reports the failure.
    return label ? label->text() : QString();
}

// Both lines must show whole: the labels size themselves but the window does not grow.
void ExpectLinesFit(const frmMessage& window) {
    for (const char* name : {"lbRiga1", "lbRiga2"}) {
        const auto* label = window.findChild<QLabel*>(name);
        // Maps the label's top-left into window coordinates. right() and bottom() are inclusive,
        // so the last pixel inside the window is width-1 and height-1.
        const QRect inWindow(label->mapTo(&window, QPoint(0, 0)), label->size());
        EXPECT_LE(inWindow.right(), window.width() - 1) << name << " is clipped";
        EXPECT_LE(inWindow.bottom(), window.height() - 1) << name << " is clipped";
        // A label narrower than its size hint would cut its text even while it lies inside the
        // window.
        EXPECT_GE(label->width(), label->sizeHint().width()) << name;
    }
}

struct WrongAnswer {
    // The right answer and the given answer are both 1-based, so 1 stands for A.
    int corretta;
    int data;
    const char* letter;
};

void PrintTo(const WrongAnswer& c, std::ostream* out) {
    *out << "right" << c.letter << "_given" << static_cast<char>('@' + c.data);
}

class ViewersWrongAnswerTest : public ViewersTest,
                               public ::testing::WithParamInterface<WrongAnswer> {};

TEST_P(ViewersWrongAnswerTest, showsARedBandAndTheRightLetter) {
    frmMessage window;
    // Both values are set before show(), so the window builds its lines from them when it appears.
    window.SetRispostaCorretta(GetParam().corretta);
    window.SetRispostaData(GetParam().data);
    window.show();

    EXPECT_EQ(QColor(255, 32, 32), BandColour(window));
    EXPECT_EQ(QStringLiteral("Risposta errata!"), Text(window, "lbRiga1"));
    EXPECT_EQ(QString::fromUtf8("La risposta corretta \xC3\xA8 la '") + GetParam().letter + "'",
              Text(window, "lbRiga2"));
    EXPECT_EQ(QStringLiteral("Esito risposta"), window.windowTitle());
    ExpectLinesFit(window);
}

// Covers the first and the last letter as the right answer, each with a different wrong one.
INSTANTIATE_TEST_SUITE_P(Letters, ViewersWrongAnswerTest,
                         ::testing::Values(WrongAnswer{1, 3, "A"}, WrongAnswer{5, 2, "E"}));

TEST_F(ViewersTest, feedbackOnARightAnswerIsPaleGreenWithNoSecondLine) {
    frmMessage window;
    // Equal right and given answers count as a right answer.
    window.SetRispostaCorretta(2);
    window.SetRispostaData(2);
    window.show();

    EXPECT_EQ(QColor(192, 255, 192), BandColour(window));
    EXPECT_EQ(QStringLiteral("Risposta esatta!"), Text(window, "lbRiga1"));
    EXPECT_TRUE(Text(window, "lbRiga2").isEmpty());
    ExpectLinesFit(window);
}

class ViewersFeedbackKeyTest : public ViewersTest, public ::testing::WithParamInterface<Qt::Key> {};

TEST_P(ViewersFeedbackKeyTest, closesTheFeedbackWindow) {
    frmMessage window;
    window.SetRispostaCorretta(1);
    window.SetRispostaData(3);
    // Any of the keys must close the window by itself; kStuck would mean the safety timer had to.
    const int result = ExecWith(window, [&window] { PressKey(window, GetParam()); });
    EXPECT_NE(kStuck, result);
    EXPECT_FALSE(window.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Keys, ViewersFeedbackKeyTest,
                         ::testing::Values(Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape),
                         [](const auto& info) {
                             // The key's printable name becomes the test-name suffix.
                             return QKeySequence(info.param).toString().toStdString();
                         });

TEST_F(ViewersTest, feedbackOpensBelowTheRunnersTopLeftAndLetsTheRunnerGo) {
    QWidget runner;
    // The runner is placed at (200,150), so the expected position below can be derived from it.
    runner.move(200, 150);
    frmMessage window(&runner);
    window.SetMainForm(&runner);
    window.SetRispostaCorretta(1);
    window.SetRispostaData(1);

    QPoint shownAt;
    const int result = ExecWith(window, [&] {
        // The position is read while the window is open, after exec() has placed it.
        shownAt = window.pos();
        window.findChild<QPushButton*>("cmdOK")->click();
    });

    EXPECT_NE(kStuck, result);
    // The feedback window opens 100 twips right of the runner's left edge and 3200 twips below its
    // top.
    EXPECT_EQ(QPoint(200 + TwipsToPixelsX(100), 150 + TwipsToPixelsY(3200)), shownAt);
    // After closing, the window no longer refers to the runner.
    EXPECT_EQ(nullptr, window.MainForm());
}

// --- Text viewer ---

struct TextCase {
    const char* name;
    // Hint and passage in raw form; Question encodes them, and an empty string leaves the field
    // unset.
    std::string hint;
    std::string brano;
    const char* caption;
    // Expected text box contents after entities are turned into characters and <br> into line
    // breaks.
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

    // The title is "Brano" whenever a passage exists; "Spiegazione" appears only for a hint alone.
    EXPECT_EQ(QString::fromUtf8(GetParam().caption), window.windowTitle());
    const auto* text = window.findChild<QPlainTextEdit*>("txtTesto");
    ASSERT_TRUE(text);
    EXPECT_EQ(QString::fromUtf8(GetParam().shown), text->toPlainText());
    // The text box stays editable, which is why Enter types a new line instead of closing the
    // window.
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
        // Return goes to the focused text box and must leave the window open.
        PressKey(window, Qt::Key_Return);
        openAfterEnter = window.isVisible();
        PressKey(window, Qt::Key_Escape);
    });

    EXPECT_TRUE(openAfterEnter);
    EXPECT_NE(kStuck, result);
    // Closing the viewer drops its question.
    EXPECT_EQ(nullptr, window.Quesito());
}

// --- Picture viewer ---

QSize ExpectedViewerSize(const QLabel& picture, const QPushButton& button) {
    // Runs the window's own layout function on the children's real sizes, converted to twips and
    // back. The test therefore checks that the window agrees with AdattaFinestra rather than with
    // fixed numbers.
    const PictureViewerSize size = AdattaFinestra(
        ToTwipsX(picture.width()), ToTwipsY(picture.height()), ToTwipsY(button.height()));
    return {TwipsToPixelsX(size.windowWidth), TwipsToPixelsY(size.windowHeight)};
}

TEST_F(ViewersTest, pictureViewerFitsItselfAroundTheQuestionsPicture) {
    fs::copy_file(kDemoPicture, Folder() / "img" / "dom1234.gif");
    frmImmagineDyn window;
    window.SetQuesito(PictureQuestion(1234));
    window.show();

    const auto* picture = window.findChild<QLabel*>("picImg");
    const auto* button = window.findChild<QPushButton*>("cmdChiudi");
    ASSERT_TRUE(picture && button);
    // The label takes exactly the picture's size, 300×200 pixels for the demo picture.
    EXPECT_EQ(QSize(300, 200), picture->pixmap().size());
    EXPECT_EQ(QSize(300, 200), picture->size());
    EXPECT_EQ(ExpectedViewerSize(*picture, *button), window.size());
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_EQ(TwipsToPixelsX(90), button->x());
    // The button sits wholly below the picture and still inside the window.
    EXPECT_GT(button->y(), picture->geometry().bottom());
    EXPECT_LE(button->geometry().bottom(), window.height() - 1);
    EXPECT_EQ(QStringLiteral("Immagine"), window.windowTitle());

    const QPoint screen = QGuiApplication::primaryScreen()->geometry().topLeft();
    // The window opens at a fixed offset of 1245 by 1635 twips from the primary screen's top-left,
    // whatever the picture's size.
    EXPECT_EQ(screen + QPoint(TwipsToPixelsX(1245), TwipsToPixelsY(1635)), window.pos());
}

TEST_F(ViewersTest, pictureViewerIsNeverNarrowerThanItsMinimum) {
    // A picture 900 twips wide, narrower than the window's minimum width.
    const int narrow = TwipsToPixelsX(900);
    WritePicture(77, SolidGif(narrow, 40));
    frmImmagineDyn window;
    window.SetQuesito(PictureQuestion(77));
    window.show();

    EXPECT_EQ(narrow, window.findChild<QLabel*>("picImg")->width());
    // The label keeps the narrow picture's width, while the window takes the 1800 + 240 twips
    // minimum.
    EXPECT_EQ(TwipsToPixelsX(1800 + 240), window.width());
}

class ViewersNoPictureTest : public ViewersTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ViewersNoPictureTest, leavesTheBoxEmptyAtItsDesignSizeAndSaysNothing) {
    const bool fileExists = GetParam();
    if (fileExists) {
        // A file with the right name but no picture inside.
        WritePicture(55, "not a picture at all");
    }
    frmImmagineDyn window;
    window.SetQuesito(PictureQuestion(55));

    bool aloneOnScreen = false;
    QSize pictureSize;
    const int result = ExecWith(window, [&] {
        // True only if the viewer itself is the active modal window, meaning no error box was
        // opened over it.
        aloneOnScreen = QApplication::activeModalWidget() == &window;
        // The size is taken while the window is open, after it has laid itself out.
        pictureSize = window.findChild<QLabel*>("picImg")->size();
        PressKey(window, Qt::Key_Escape);
    });

    EXPECT_NE(kStuck, result);
    EXPECT_TRUE(aloneOnScreen);
    const auto* picture = window.findChild<QLabel*>("picImg");
    EXPECT_TRUE(picture->pixmap().isNull());
    // With no picture, the label keeps its design size of 4080 by 4500 twips.
    EXPECT_EQ(QSize(TwipsToPixelsX(4080), TwipsToPixelsY(4500)), pictureSize);
    EXPECT_EQ(ExpectedViewerSize(*picture, *window.findChild<QPushButton*>("cmdChiudi")),
              window.size());
}

INSTANTIATE_TEST_SUITE_P(Files, ViewersNoPictureTest, ::testing::Bool(), [](const auto& info) {
    // true writes a garbage file and false writes no file at all.
    return std::string(info.param ? "unreadable" : "missing");
});

// --- All three ---

TEST_F(ViewersTest, allThreeAreFixedDialogsWithoutMinimiseOrMaximise) {
    // One window of each kind, shown with no question set.
    std::unique_ptr<QDialog> windows[] = {std::make_unique<frmMessage>(),
                                          std::make_unique<frmBrano>(),
                                          std::make_unique<frmImmagineDyn>()};
    for (const auto& window : windows) {
        window->show();
        const QString title = window->windowTitle();
        EXPECT_EQ(Qt::Dialog, window->windowType()) << title.toStdString();
        EXPECT_EQ(window->minimumSize(), window->maximumSize()) << title.toStdString();
        // Neither a minimise nor a maximise button hint may be set.
        EXPECT_FALSE(window->windowFlags() &
                     (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint))
            << title.toStdString();
    }
    // The design sizes of the feedback window and of the text viewer without content; the picture
    // viewer's size depends on its picture and is checked elsewhere.
    EXPECT_EQ(QSize(TwipsToPixelsX(2595), TwipsToPixelsY(1575)), windows[0]->size());
    EXPECT_EQ(QSize(TwipsToPixelsX(8745), TwipsToPixelsY(5340)), windows[1]->size());
}

} // namespace
} // namespace sq
