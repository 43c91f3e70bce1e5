#include "runner/frmImmagineDyn.h"

#include "ViewerFixture.h"
#include "runner/PictureViewerLayout.h"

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

// --- Picture viewer ---

QSize ExpectedViewerSize(const QLabel& picture, const QPushButton& button) {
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
    EXPECT_EQ(QSize(300, 200), picture->pixmap().size());
    EXPECT_EQ(QSize(300, 200), picture->size());
    EXPECT_EQ(ExpectedViewerSize(*picture, *button), window.size());
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_EQ(TwipsToPixelsX(90), button->x());
    EXPECT_GT(button->y(), picture->geometry().bottom());
    EXPECT_LE(button->geometry().bottom(), window.height() - 1);
    EXPECT_EQ(QStringLiteral("Immagine"), window.windowTitle());

    const QPoint screen = QGuiApplication::primaryScreen()->geometry().topLeft();
    EXPECT_EQ(screen + QPoint(TwipsToPixelsX(1245), TwipsToPixelsY(1635)), window.pos());
}

TEST_F(ViewersTest, pictureViewerIsNeverNarrowerThanItsMinimum) {
    const int narrow = TwipsToPixelsX(900);
    WritePicture(77, SolidGif(narrow, 40));
    frmImmagineDyn window;
    window.SetQuesito(PictureQuestion(77));
    window.show();

    EXPECT_EQ(narrow, window.findChild<QLabel*>("picImg")->width());
    EXPECT_EQ(TwipsToPixelsX(1800 + 240), window.width());
}

class ViewersNoPictureTest : public ViewersTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ViewersNoPictureTest, leavesTheBoxEmptyAtItsDesignSizeAndSaysNothing) {
    const bool fileExists = GetParam();
    if (fileExists) {
        WritePicture(55, "not a picture at all");
    }
    frmImmagineDyn window;
    window.SetQuesito(PictureQuestion(55));

    bool aloneOnScreen = false;
    QSize pictureSize;
    const int result = ExecWith(window, [&] {
        aloneOnScreen = QApplication::activeModalWidget() == &window;
        pictureSize = window.findChild<QLabel*>("picImg")->size();
        PressKey(window, Qt::Key_Escape);
    });

    EXPECT_NE(kStuck, result);
    EXPECT_TRUE(aloneOnScreen);
    const auto* picture = window.findChild<QLabel*>("picImg");
    EXPECT_TRUE(picture->pixmap().isNull());
    EXPECT_EQ(QSize(TwipsToPixelsX(4080), TwipsToPixelsY(4500)), pictureSize);
    EXPECT_EQ(ExpectedViewerSize(*picture, *window.findChild<QPushButton*>("cmdChiudi")),
              window.size());
}

INSTANTIATE_TEST_SUITE_P(Files, ViewersNoPictureTest, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "unreadable" : "missing");
});

} // namespace
} // namespace sq
