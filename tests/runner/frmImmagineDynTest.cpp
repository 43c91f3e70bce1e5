/*
 * Checks how the picture viewer fits itself around a question's picture, and that anything under
 * the picture's name that is not a readable picture within the size limits leaves the box empty at
 * its design size. In that case the viewer opens no message and still closes on Escape. Each case
 * writes its file or special entry under img/dom<id>.gif in the fixture's temporary program folder
 * before the viewer loads it.
 */
#include "runner/frmImmagineDyn.h"

#include "ViewerFixture.h"
#include "runner/PictureFile.h"
#include "runner/PictureViewerLayout.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <sys/stat.h>

namespace sq {
namespace {

namespace fs = std::filesystem;

// --- Picture viewer ---

QSize ExpectedViewerSize(const QLabel& picture, const QPushButton& button) {
    // Feeds the children's real sizes, in twips, to AdattaFinestra, so the window must match the
    // layout function.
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
    // A solid picture 900 twips wide and 40 pixels high.
    WritePicture(77, SolidGif(narrow, 40));
    frmImmagineDyn window;
    window.SetQuesito(PictureQuestion(77));
    window.show();

    EXPECT_EQ(narrow, window.findChild<QLabel*>("picImg")->width());
    EXPECT_EQ(TwipsToPixelsX(1800 + 240), window.width());
}

// What may lie under a picture's name besides a picture. A FIFO or a device once blocked the
// window for good; a picture beyond the size limits is not decoded.
enum class NotAPicture { Missing, Garbage, Fifo, Device, Folder, TooWide };

std::string NotAPictureName(const ::testing::TestParamInfo<NotAPicture>& info) {
    // Indexed by the enumerator's value, so this list must stay in the enum's order.
    static const char* const kNames[] = {"missing", "unreadable", "fifo",
                                         "device",  "folder",     "tooWide"};
    return kNames[static_cast<int>(info.param)];
}

class ViewersNoPictureTest : public ViewersTest,
                             public ::testing::WithParamInterface<NotAPicture> {};

TEST_P(ViewersNoPictureTest, leavesTheBoxEmptyAtItsDesignSizeAndSaysNothing) {
    const fs::path path = Folder() / "img" / "dom55.gif";
    switch (GetParam()) {
    case NotAPicture::Missing:
        break;
    case NotAPicture::Garbage:
        WritePicture(55, "not a picture at all");
        break;
    case NotAPicture::Fifo:
        // A reader that opens a FIFO waits until a writer appears, and this test never supplies
        // one.
        ASSERT_EQ(0, ::mkfifo(path.c_str(), 0644));
        break;
    case NotAPicture::Device:
        // /dev/zero yields zero bytes without end.
        fs::create_symlink("/dev/zero", path);
        break;
    case NotAPicture::Folder:
        fs::create_directory(path);
        break;
    case NotAPicture::TooWide:
        // One pixel wider than the limit, so the picture is refused before it is decoded.
        WritePicture(55, SolidGif(kMaxPictureSide + 1, 1));
        break;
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

INSTANTIATE_TEST_SUITE_P(Files, ViewersNoPictureTest,
                         ::testing::Values(NotAPicture::Missing, NotAPicture::Garbage,
                                           NotAPicture::Fifo, NotAPicture::Device,
                                           NotAPicture::Folder, NotAPicture::TooWide),
                         NotAPictureName);

TEST_F(ViewersTest, aPictureAtTheSizeLimitsStillShows) {
    // Exactly at the width limit, the picture must still load at full size.
    WritePicture(56, SolidGif(kMaxPictureSide, 1));
    frmImmagineDyn window;
    window.SetQuesito(PictureQuestion(56));
    window.show();
    EXPECT_EQ(QSize(kMaxPictureSide, 1), window.findChild<QLabel*>("picImg")->pixmap().size());
}

} // namespace
} // namespace sq
