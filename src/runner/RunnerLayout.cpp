#include "runner/RunnerLayout.h"

namespace sq {

namespace {

std::optional<TwipsRect> Rect(int left, int top, int width, int height) {
    if (width < 0 || height < 0) {
        return std::nullopt;
    }
    return TwipsRect{left, top, width, height};
}

} // namespace

bool SchermoPiccolo(int screenHeightPixels) {
    return screenHeightPixels <= 800;
}

AnswerBoxes InitialAnswerBoxes(int numRisposte, bool small) {
    AnswerBoxes boxes;
    for (int i = 0; i < 5; ++i) {
        boxes.visible[static_cast<std::size_t>(i)] =
            i < 3 || (i == 3 && numRisposte >= 4) || (i == 4 && numRisposte >= 5);
    }
    if (numRisposte == 3) {
        boxes.boxHeight += 120;
        for (std::size_t i = 0; i < 3; ++i) {
            boxes.stripHeight[i] += 150;
        }
    } else if (numRisposte == 5) {
        boxes.boxHeight -= small ? 300 : 60;
    }
    return boxes;
}

RunnerLayout LayoutRunner(const RunnerLayoutInput& in) {
    const int L = in.small ? 2200 : 2700;
    const int R = in.small ? 210 : 600;
    const int Q = in.small ? 1600 : 2100;
    const int h = in.boxHeight;
    constexpr int kSideWidth = 1800;

    RunnerLayout out;
    out.picSide = Rect(300, 0, kSideWidth, in.clientHeight);
    out.picErrata = Rect(300, 5000, kSideWidth, in.errataHeight);
    out.picTop = Rect(0, 30, in.clientWidth, 435);
    out.lbArgomento = {2415, 495, 0, 0};
    out.lbQuesito = Rect(2400, 690, in.clientWidth - 2400 - 300, Q);
    out.cmdSalva = Rect(0, 2260, kSideWidth, 390);
    out.cmdRispDopo = Rect(0, 2840, kSideWidth, 390);
    out.cmdLeggiBrano = Rect(0, 3400, kSideWidth, 450);
    out.cmdRispostaCorretta = Rect(0, 7000, kSideWidth, in.rispostaCorrettaHeight);
    const int questionBottom = 690 + Q;
    for (std::size_t i = 0; i < 5; ++i) {
        const int top = questionBottom + 60 + (h + 30) * static_cast<int>(i);
        out.box[i] = Rect(L, top, in.clientWidth - L - R, h);
        if (out.box[i]) {
            out.answer[i] = Rect(kAnswerTextLeft, kAnswerTextTop,
                                 out.box[i]->width - kAnswerTextLeft - 90, h - kAnswerTextTop - 90);
        }
    }
    out.letterAtTop = in.small;
    return out;
}

int QuestionFontSize(int windowWidthPixels, int questionLength) {
    int size = windowWidthPixels <= 1100 ? 10 : 12;
    if (questionLength > 300) {
        --size;
    }
    if (questionLength > 500) {
        --size;
    }
    if (questionLength > 720 && size > 8) {
        --size;
    }
    return size;
}

int AnswerFontSize(int windowWidthPixels, int answerLength) {
    if (windowWidthPixels <= 1000) {
        return answerLength > 200 ? 8 : 10;
    }
    return answerLength > 200 ? 9 : 11;
}

} // namespace sq
