#include "bank/ModEncoding.h"
#include "bank/RenderText.h"
#include "bank/cQuesito.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

TEST(RenderText, rendersTheMarkupInItsOrder) {
    const struct {
        std::string_view in;
        std::string_view out;
    } cases[] = {
        {"Una  parola   <u>sottolineata</u>", "Una parola <<sottolineata>>"},
        {"<U>Maiuscolo</U>", "<<Maiuscolo>>"},
        {"riga<BR>dopo<br>fine", "riga\r\ndopo\r\nfine"},
        {"x &LE; 3 e y &ge; 4 e z &ne; 0", "x <= 3 e y >= 4 e z <> 0"},
        {"attendere\x85 prego", "attendere... prego"},
        {"\x93virgolette\x94", "\"virgolette\""},
        {"&laquo;Italia&raquo; &sect; 2, 5 &times; 3 &divide; 1 &plusmn; 90&deg;",
         "\xABItalia\xBB \xA7 2, 5 \xD7 3 \xF7 1 \xB1 90\xB0"},
        {"&euro; &pound; &yen; &copy; &#36; &#64; &rarr;", "\x80 \xA3 \xA5 \xA9 $ @ -->"},
        {"&alpha;&beta;&gamma;&delta; &pi; &infin; &lambda; &xi; &psi;",
         "alfabetagammadelta [pi] [infinito] [lambda] [xi] [psi]"},
        {"m&sup2; m&sup3; a&sup1; &middot; &szlig;", "m\xB2 m\xB3 a\xB9 \xB7 \xDF"},
        // Later steps are not looked at again by earlier ones.
        {"&amp;lt;", "&lt;"},
        {"&lt;u&gt;non sottolineato&lt;/u&gt;", "<u>non sottolineato</u>"},
        {"&amp;  &infin;", "& [infinito]"},
        {"a &rarr;  b", "a --> b"},
        {"nessun markup", "nessun markup"},
        {"&unknown; &amp", "&unknown; &amp"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(c.out), RenderText(c.in)) << c.in;
    }
}

TEST(TrimSpaces, removesOnlySpacesAtBothEnds) {
    EXPECT_EQ("a b", TrimSpaces("  a b  "));
    EXPECT_EQ("\r\na\t", TrimSpaces(" \r\na\t "));
    EXPECT_EQ("", TrimSpaces("   "));
}

TEST(VisualGetters, decodeRenderAndTrimEveryField) {
    cQuesito q;
    q.Descrizione = EncodeField("  Quale  <u>parola</u>\x85", false);
    q.Brano = EncodeField("Primo<br>secondo", false);
    q.Hint = EncodeField("5 &times; 3", false);
    q.Note = EncodeField("\x93nota\x94", false);
    q.SetRisposta(2, EncodeField("a", false)); // decodes to "a" and the two padding spaces
    EXPECT_EQ("Quale <<parola>>...", q.VisualDescrizione());
    EXPECT_EQ("Primo\r\nsecondo", q.VisualBrano());
    EXPECT_EQ("5 \xD7 3", q.VisualHint());
    EXPECT_EQ("\"nota\"", q.VisualNote());
    EXPECT_EQ("a", q.VisualRisposta(2));
    EXPECT_EQ("", q.VisualRisposta(5));
    // The stored field is left as it was.
    EXPECT_EQ(EncodeField("a", false), q.Risposta(2));
}

} // namespace
} // namespace sq
