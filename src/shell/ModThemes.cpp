#include "shell/ModThemes.h"

#include "state/ModGlobal.h"

#include <algorithm>
#include <cmath>

namespace sq {

namespace {

int RoundHalfEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

template <typename Fn> Colore PerChannel(Colore c, Fn fn) {
    return RGB(fn(Red(c)), fn(Green(c)), fn(Blue(c)));
}

// S1 follows one pattern: side RGB(0, level, 0), letter grey at level, box RGB(tint, level, tint).
void SetPointerState(cTema& t, int level, int tint) {
    t.Color_S1_AnswerSide = RGB(0, level, 0);
    t.Color_S1_AnswerLetter = RGB(level, level, level);
    t.Color_S1_AnswerBox = RGB(tint, level, tint);
    t.Color_S1_AnswerText = RGB(0, 0, 128);
}

void SetHighlightState(cTema& t) {
    t.Color_S2_AnswerSide = RGB(96, 255, 255);
    t.Color_S2_AnswerLetter = RGB(255, 0, 0);
    t.Color_S2_AnswerBox = RGB(192, 255, 255);
    t.Color_S2_AnswerText = RGB(0, 0, 128);
}

} // namespace

Colore Scurisci(Colore colore) {
    return PerChannel(colore, [](int c) { return RoundHalfEven(c / 2.0); });
}

Colore Schiarisci(Colore colore) {
    return PerChannel(colore, [](int c) { return std::min(255, RoundHalfEven(c * 4 / 3.0)); });
}

std::shared_ptr<cTema> AggiungiTema(const std::string& chiave, const std::string& nome) {
    auto tema = std::make_shared<cTema>();
    tema->Chiave = chiave;
    tema->Nome = nome;
    g_colTemi.push_back(tema);
    return tema;
}

void CaricaTemi() {
    g_colTemi.clear();

    auto& standard = *AggiungiTema("default", "Aspetto standard");
    standard.Color_Background = RGB(0, 0, 128);
    standard.Color_LeftBand = RGB(0, 0, 96);
    standard.Color_QuestionFore = RGB(255, 255, 255);
    standard.Color_Argomento = RGB(255, 255, 192);
    standard.Color_TopB_Background = RGB(255, 255, 255);
    standard.Color_TopB_Logo = RGB(160, 160, 160);
    standard.Color_TopB_Counter = RGB(0, 128, 128);
    standard.Color_TopB_NumeroDom = RGB(0, 0, 0);
    standard.Color_S0_AnswerSide = RGB(255, 255, 192);
    standard.Color_S0_AnswerLetter = RGB(192, 192, 192);
    standard.Color_S0_AnswerBox = RGB(255, 224, 192);
    standard.Color_S0_AnswerText = RGB(0, 0, 128);
    SetPointerState(standard, 255, 160);
    SetHighlightState(standard);
    standard.Flag_DarkStats = false;

    auto& bright = *AggiungiTema("bright", "Colori chiari");
    bright.Color_Background = RGB(255, 255, 255);
    bright.Color_LeftBand = RGB(224, 224, 224);
    bright.Color_QuestionFore = RGB(0, 0, 0);
    bright.Color_Argomento = RGB(96, 96, 96);
    bright.Color_TopB_Background = RGB(176, 192, 208);
    bright.Color_TopB_Logo = RGB(255, 255, 224);
    bright.Color_TopB_Counter = RGB(0, 0, 96);
    bright.Color_TopB_NumeroDom = RGB(0, 0, 0);
    bright.Color_S0_AnswerSide = RGB(255, 255, 192);
    bright.Color_S0_AnswerLetter = RGB(192, 192, 192);
    bright.Color_S0_AnswerBox = RGB(255, 224, 192);
    bright.Color_S0_AnswerText = RGB(0, 0, 128);
    SetPointerState(bright, 255, 160);
    SetHighlightState(bright);
    bright.Flag_DarkStats = true;

    auto& dark = *AggiungiTema("dark", "Colori scuri");
    dark.Color_Background = RGB(0, 0, 0);
    dark.Color_LeftBand = RGB(0, 0, 64);
    dark.Color_QuestionFore = RGB(224, 224, 224);
    dark.Color_Argomento = RGB(255, 255, 192);
    dark.Color_TopB_Background = RGB(64, 64, 96);
    dark.Color_TopB_Logo = RGB(160, 160, 160);
    dark.Color_TopB_Counter = RGB(0, 128, 128);
    dark.Color_TopB_NumeroDom = RGB(224, 96, 192);
    dark.Color_S0_AnswerSide = RGB(112, 128, 144);
    dark.Color_S0_AnswerLetter = RGB(96, 96, 96);
    dark.Color_S0_AnswerBox = RGB(64, 64, 128);
    dark.Color_S0_AnswerText = RGB(255, 255, 255);
    SetPointerState(dark, 208, 128);
    SetHighlightState(dark);
    dark.Flag_DarkStats = false;
}

AnswerColours ColoriRisposta(const cTema& t, int state) {
    switch (state) {
    case 1:
        return {t.Color_S1_AnswerSide, t.Color_S1_AnswerLetter, t.Color_S1_AnswerBox,
                t.Color_S1_AnswerText};
    case 2:
        return {t.Color_S2_AnswerSide, t.Color_S2_AnswerLetter, t.Color_S2_AnswerBox,
                t.Color_S2_AnswerText};
    default:
        return {t.Color_S0_AnswerSide, t.Color_S0_AnswerLetter, t.Color_S0_AnswerBox,
                t.Color_S0_AnswerText};
    }
}

} // namespace sq
