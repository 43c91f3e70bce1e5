/*
 * Checks the answer feedback window: its coloured band and its two lines for right and wrong
 * answers, the keys that close it, and where it opens next to the runner. It also checks the fixed
 * dialog frame that it shares with frmBrano and frmImmagineDyn. Windows are either shown or run
 * through ExecWith, and the band and labels are found by object name.
 */
#include "runner/frmMessage.h"

#include "ViewerFixture.h"
#include "runner/frmBrano.h"
#include "runner/frmImmagineDyn.h"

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

// --- Feedback window ---

QColor BandColour(const frmMessage& window) {
    // The band's colour only shows if the band fills its background, so both are checked.
    const auto* band = window.findChild<QFrame*>("picBand");
    EXPECT_TRUE(band && band->autoFillBackground());
    return band ? band->palette().color(QPalette::Window) : QColor();
}

QString Text(const QWidget& window, const char* name) {
    const auto* label = window.findChild<QLabel*>(name);
    EXPECT_TRUE(label) << name;
    return label ? label->text() : QString();
}

// Both lines must show whole: the labels size themselves but the window does not grow.
void ExpectLinesFit(const frmMessage& window) {
    // A line is whole when its rectangle, mapped into the window, ends inside the window and its
    // width reaches its size hint.
    for (const char* name : {"lbRiga1", "lbRiga2"}) {
        const auto* label = window.findChild<QLabel*>(name);
        const QRect inWindow(label->mapTo(&window, QPoint(0, 0)), label->size());
        EXPECT_LE(inWindow.right(), window.width() - 1) << name << " is clipped";
        EXPECT_LE(inWindow.bottom(), window.height() - 1) << name << " is clipped";
        EXPECT_GE(label->width(), label->sizeHint().width()) << name;
    }
}

struct WrongAnswer {
    int corretta;
    int data;
    const char* letter;
};

// Names each case: '@' plus the given answer's number gives its letter, so 3 gives C and the first
// case prints rightA_givenC.
void PrintTo(const WrongAnswer& c, std::ostream* out) {
    *out << "right" << c.letter << "_given" << static_cast<char>('@' + c.data);
}

class ViewersWrongAnswerTest : public ViewersTest,
                               public ::testing::WithParamInterface<WrongAnswer> {};

TEST_P(ViewersWrongAnswerTest, showsARedBandAndTheRightLetter) {
    frmMessage window;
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

// A right answer of 1 shows A and 5 shows E, each paired with a given answer that differs.
INSTANTIATE_TEST_SUITE_P(Letters, ViewersWrongAnswerTest,
                         ::testing::Values(WrongAnswer{1, 3, "A"}, WrongAnswer{5, 2, "E"}));

TEST_F(ViewersTest, feedbackOnARightAnswerIsPaleGreenWithNoSecondLine) {
    frmMessage window;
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
    const int result = ExecWith(window, [&window] { PressKey(window, GetParam()); });
    EXPECT_NE(kStuck, result);
    EXPECT_FALSE(window.isVisible());
}

// Each case is named by the QKeySequence text of its key.
INSTANTIATE_TEST_SUITE_P(Keys, ViewersFeedbackKeyTest,
                         ::testing::Values(Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape),
                         [](const auto& info) {
                             return QKeySequence(info.param).toString().toStdString();
                         });

TEST_F(ViewersTest, feedbackOpensBelowTheRunnersTopLeftAndLetsTheRunnerGo) {
    QWidget runner;
    runner.move(200, 150);
    frmMessage window(&runner);
    window.SetMainForm(&runner);
    window.SetRispostaCorretta(1);
    window.SetRispostaData(1);

    QPoint shownAt;
    const int result = ExecWith(window, [&] {
        shownAt = window.pos();
        window.findChild<QPushButton*>("cmdOK")->click();
    });

    EXPECT_NE(kStuck, result);
    // The window opens at the runner's position moved right by 100 twips and down by 3200 twips,
    // each converted to pixels on its own axis.
    EXPECT_EQ(QPoint(200 + TwipsToPixelsX(100), 150 + TwipsToPixelsY(3200)), shownAt);
    // After closing, the window no longer holds the runner set with SetMainForm.
    EXPECT_EQ(nullptr, window.MainForm());
}

// --- All three ---

TEST_F(ViewersTest, allThreeAreFixedDialogsWithoutMinimiseOrMaximise) {
    std::unique_ptr<QDialog> windows[] = {std::make_unique<frmMessage>(),
                                          std::make_unique<frmBrano>(),
                                          std::make_unique<frmImmagineDyn>()};
    for (const auto& window : windows) {
        window->show();
        const QString title = window->windowTitle();
        EXPECT_EQ(Qt::Dialog, window->windowType()) << title.toStdString();
        // An equal minimum and maximum size means the window cannot be resized.
        EXPECT_EQ(window->minimumSize(), window->maximumSize()) << title.toStdString();
        EXPECT_FALSE(window->windowFlags() &
                     (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint))
            << title.toStdString();
    }
    // The feedback window and frmBrano have fixed sizes in twips, converted per axis.
    EXPECT_EQ(QSize(TwipsToPixelsX(2595), TwipsToPixelsY(1575)), windows[0]->size());
    EXPECT_EQ(QSize(TwipsToPixelsX(8745), TwipsToPixelsY(5340)), windows[1]->size());
}

} // namespace
} // namespace sq
