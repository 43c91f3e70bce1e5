// Where every control of the test window sits, as pure functions from sizes to rectangles in
// twips. The window only applies them (converted to pixels).
#pragma once

#include <array>
#include <optional>

namespace sq {

struct TwipsRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const TwipsRect&) const = default;
};

// A screen of 800 pixels in height or less.
bool SchermoPiccolo(int screenHeightPixels);

// The answer boxes as a test starts: which are shown, the box height every box takes, and the
// height of each box's coloured strip.
struct AnswerBoxes {
    std::array<bool, 5> visible{};
    int boxHeight = 1335;
    std::array<int, 5> stripHeight{1365, 1365, 1395, 1425, 1425};
};
AnswerBoxes InitialAnswerBoxes(int numRisposte, bool small);

// The layout for a client area; a control whose width or height would come out negative is
// left as it was (none).
struct RunnerLayout {
    std::optional<TwipsRect> picSide, picErrata, picTop, lbQuesito;
    TwipsRect lbArgomento; // position only: the label sizes itself
    std::optional<TwipsRect> cmdSalva, cmdRispDopo, cmdLeggiBrano, cmdRispostaCorretta;
    std::array<std::optional<TwipsRect>, 5> box;    // picBoxRisposta(i)
    std::array<std::optional<TwipsRect>, 5> answer; // lbRisposta(i), inside its box
    bool letterAtTop = false;                       // lbLetter(i) top 0 on a small screen
};

struct RunnerLayoutInput {
    int clientWidth = 0;  // twips
    int clientHeight = 0; // twips
    bool small = false;
    int boxHeight = 1335;
    int errataHeight = 1605;           // picErrata keeps its height
    int rispostaCorrettaHeight = 1035; // cmdRispostaCorretta keeps its height
};

RunnerLayout LayoutRunner(const RunnerLayoutInput& in);

// Design positions inside an answer box.
inline constexpr int kAnswerTextLeft = 720;
inline constexpr int kAnswerTextTop = 30;

// Font sizes in points. `windowWidthPixels` is the window's outer width.
int QuestionFontSize(int windowWidthPixels, int questionLength);
int AnswerFontSize(int windowWidthPixels, int answerLength);

} // namespace sq
