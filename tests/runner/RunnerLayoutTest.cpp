#include "runner/RunnerLayout.h"

#include "runner/PictureViewerLayout.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

TEST(RunnerLayout, fourAnswersOnANormalScreenStackUnderTheQuestion) {
    RunnerLayoutInput in;
    in.clientWidth = 1280 * 15;
    in.clientHeight = 1000 * 15;
    in.small = SchermoPiccolo(1024);
    in.boxHeight = InitialAnswerBoxes(4, in.small).boxHeight;
    const RunnerLayout l = LayoutRunner(in);
    EXPECT_FALSE(in.small);
    const int tops[] = {2850, 4215, 5580, 6945};
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(l.box[i]);
        EXPECT_EQ((TwipsRect{2700, tops[i], 1280 * 15 - 2700 - 600, 1335}), *l.box[i]) << i;
        EXPECT_EQ((TwipsRect{720, 30, 1280 * 15 - 3300 - 720 - 90, 1335 - 120}), *l.answer[i]);
    }
    EXPECT_EQ((TwipsRect{2400, 690, 1280 * 15 - 2700, 2100}), *l.lbQuesito);
    EXPECT_EQ((TwipsRect{300, 0, 1800, 15000}), *l.picSide);
    EXPECT_EQ((TwipsRect{0, 30, 1280 * 15, 435}), *l.picTop);
    EXPECT_EQ((TwipsRect{300, 5000, 1800, 1605}), *l.picErrata);
    EXPECT_EQ((TwipsRect{0, 7000, 1800, 1035}), *l.cmdRispostaCorretta);
    EXPECT_FALSE(l.letterAtTop);
}

TEST(RunnerLayout, aSmallScreenHasNarrowerMarginsAndAShorterQuestion) {
    EXPECT_TRUE(SchermoPiccolo(768));
    EXPECT_TRUE(SchermoPiccolo(800));
    EXPECT_FALSE(SchermoPiccolo(801));
    RunnerLayoutInput in;
    in.clientWidth = 1024 * 15;
    in.clientHeight = 700 * 15;
    in.small = true;
    in.boxHeight = InitialAnswerBoxes(5, true).boxHeight;
    const RunnerLayout l = LayoutRunner(in);
    EXPECT_EQ(1035, in.boxHeight);
    EXPECT_EQ((TwipsRect{2200, 690 + 1600 + 60, 1024 * 15 - 2200 - 210, 1035}), *l.box[0]);
    EXPECT_EQ(1600, l.lbQuesito->height);
    EXPECT_TRUE(l.letterAtTop);
}

TEST(RunnerLayout, aTooNarrowWindowLeavesWhatWouldComeOutNegative) {
    RunnerLayoutInput in;
    in.clientWidth = 2000;
    in.clientHeight = 100;
    const RunnerLayout l = LayoutRunner(in);
    EXPECT_FALSE(l.box[0]);
    EXPECT_FALSE(l.answer[0]);
    EXPECT_FALSE(l.lbQuesito);
    EXPECT_TRUE(l.picSide);
}

TEST(RunnerLayout, answerBoxesFollowTheBanksAnswerCount) {
    const struct {
        int answers;
        bool small;
        std::array<bool, 5> visible;
        int height;
        std::array<int, 5> strips;
    } cases[] = {
        {3, false, {true, true, true, false, false}, 1455, {1515, 1515, 1545, 1425, 1425}},
        {4, false, {true, true, true, true, false}, 1335, {1365, 1365, 1395, 1425, 1425}},
        {5, false, {true, true, true, true, true}, 1275, {1365, 1365, 1395, 1425, 1425}},
        {5, true, {true, true, true, true, true}, 1035, {1365, 1365, 1395, 1425, 1425}},
    };
    for (const auto& c : cases) {
        const AnswerBoxes b = InitialAnswerBoxes(c.answers, c.small);
        EXPECT_EQ(c.visible, b.visible) << c.answers;
        EXPECT_EQ(c.height, b.boxHeight) << c.answers << c.small;
        EXPECT_EQ(c.strips, b.stripHeight) << c.answers;
    }
}

TEST(RunnerLayout, fontSizesFollowWindowWidthAndTextLength) {
    const struct {
        int width, length, question, answer;
    } cases[] = {
        {1280, 300, 12, 9}, {1280, 301, 11, 9},  {1280, 500, 11, 9},  {1280, 501, 10, 9},
        {1280, 721, 9, 9},  {1280, 200, 12, 11}, {1101, 200, 12, 11}, {1100, 300, 10, 9},
        {1100, 301, 9, 9},  {1100, 501, 8, 9},   {1100, 721, 8, 9},   {1100, 200, 10, 11},
        {1001, 201, 10, 9}, {1000, 200, 10, 10}, {1000, 201, 10, 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.question, QuestionFontSize(c.width, c.length)) << c.width << "/" << c.length;
        EXPECT_EQ(c.answer, AnswerFontSize(c.width, c.length)) << c.width << "/" << c.length;
    }
}

TEST(PictureViewerLayout, theWindowFitsThePictureButNeverNarrowerThanTheButtonRow) {
    const struct {
        int width, height;
        PictureViewerSize size;
    } cases[] = {
        {1000, 3000, {2040, 435 + 3000 + 800, 435 + 3000 + 800 - 435 - 600}},
        {5000, 1500, {5240, 435 + 1500 + 800, 1500 + 200}},
    };
    for (const auto& c : cases) {
        const PictureViewerSize s = AdattaFinestra(c.width, c.height, 435);
        EXPECT_EQ(c.size.windowWidth, s.windowWidth);
        EXPECT_EQ(c.size.windowHeight, s.windowHeight);
        EXPECT_EQ(c.size.buttonTop, s.buttonTop);
    }
}

} // namespace
} // namespace sq
