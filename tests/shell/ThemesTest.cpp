/*
 * Checks the colour helpers and the theme table. Scurisci halves each channel, rounding halves to
 * even. Schiarisci's results match each channel times 4/3, rounded and capped at 255. CaricaTemi
 * fills g_colTemi with three themes in a fixed order, and ColoriRisposta gives each answer state's
 * box and letter colours.
 */
#include "shell/ModThemes.h"
#include "state/ModGlobal.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

TEST(Themes, darkenAndLightenRoundHalfToEven) {
    const struct {
        Colore in, dark, light;
    } cases[] = {
        {RGB(255, 255, 128), RGB(128, 128, 64), RGB(255, 255, 171)},
        {RGB(255, 255, 255), RGB(128, 128, 128), RGB(255, 255, 255)},
        {RGB(200, 10, 255), RGB(100, 5, 128), RGB(255, 13, 255)},
        {RGB(255, 128, 255), RGB(128, 64, 128), RGB(255, 171, 255)},
        {RGB(1, 3, 5), RGB(0, 2, 2), RGB(1, 4, 7)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.dark, Scurisci(c.in)) << c.in;
        EXPECT_EQ(c.light, Schiarisci(c.in)) << c.in;
    }
    // RGB puts red in the low byte, so red 0x20, green 0x40 and blue 0x80 pack to 0x804020.
    EXPECT_EQ(0x804020u, RGB(0x20, 0x40, 0x80)); // red in the low byte
}

TEST(Themes, threeThemesInOrderWithTheirKeyColours) {
    CaricaTemi();
    ASSERT_EQ(3u, g_colTemi.size());
    const struct {
        const char* key;
        const char* name;
        Colore background, s0box, s1box;
        bool dark;
    } cases[] = {
        {"default", "Aspetto standard", RGB(0, 0, 128), RGB(255, 224, 192), RGB(160, 255, 160),
         false},
        {"bright", "Colori chiari", RGB(255, 255, 255), RGB(255, 224, 192), RGB(160, 255, 160),
         true},
        {"dark", "Colori scuri", RGB(0, 0, 0), RGB(64, 64, 128), RGB(128, 208, 128), false},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        const cTema& t = *g_colTemi[i];
        EXPECT_EQ(cases[i].key, t.Chiave);
        EXPECT_EQ(cases[i].name, t.Nome);
        EXPECT_EQ(cases[i].background, t.Color_Background);
        EXPECT_EQ(cases[i].s0box, ColoriRisposta(t, 0).box);
        EXPECT_EQ(cases[i].s1box, ColoriRisposta(t, 1).box);
        // Answer state 2 has the same box and letter colours in every theme.
        EXPECT_EQ(RGB(192, 255, 255), ColoriRisposta(t, 2).box);
        EXPECT_EQ(RGB(255, 0, 0), ColoriRisposta(t, 2).letter);
        EXPECT_EQ(cases[i].dark, t.Flag_DarkStats);
    }
    EXPECT_EQ(RGB(208, 208, 208), g_colTemi[2]->Color_S1_AnswerLetter);
    EXPECT_EQ(RGB(224, 96, 192), g_colTemi[2]->Color_TopB_NumeroDom);
    // The global table is emptied so that later tests start without themes.
    g_colTemi.clear();
}

} // namespace
} // namespace sq
