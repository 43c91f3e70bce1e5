// A colour theme of the test window. Colours are stored as the system writes them:
// red + 256 * green + 65536 * blue.
#pragma once

#include <cstdint>
#include <string>

namespace sq {

using Colore = std::uint32_t;

constexpr Colore RGB(int r, int g, int b) {
    return static_cast<Colore>(r) | static_cast<Colore>(g) << 8 | static_cast<Colore>(b) << 16;
}
constexpr int Red(Colore c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int Green(Colore c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int Blue(Colore c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

class cTema {
public:
    std::string Chiave; // stored in the preferences
    std::string Nome;   // shown in the setup window
    Colore Color_Background = 0;
    Colore Color_LeftBand = 0;
    Colore Color_QuestionFore = 0;
    Colore Color_Argomento = 0;
    Colore Color_TopB_Background = 0;
    Colore Color_TopB_Logo = 0;
    Colore Color_TopB_Counter = 0;
    Colore Color_TopB_NumeroDom = 0;
    Colore Color_S0_AnswerSide = 0, Color_S0_AnswerLetter = 0, Color_S0_AnswerBox = 0,
           Color_S0_AnswerText = 0;
    Colore Color_S1_AnswerSide = 0, Color_S1_AnswerLetter = 0, Color_S1_AnswerBox = 0,
           Color_S1_AnswerText = 0;
    Colore Color_S2_AnswerSide = 0, Color_S2_AnswerLetter = 0, Color_S2_AnswerBox = 0,
           Color_S2_AnswerText = 0;
    bool Flag_DarkStats = false; // the side band is light: darken its statistics labels
};

} // namespace sq
