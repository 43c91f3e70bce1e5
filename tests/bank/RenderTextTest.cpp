#include "bank/RenderText.h"

#include "bank/BankError.h"
#include "bank/ModEncoding.h"
#include "bank/cDocumento.h"
#include "bank/cQuesito.h"

#include <cstdint>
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

// The entity step as written: each entity replaced in table order over the whole text.
std::string EntitiesOneAfterTheOther(std::string text) {
    static const std::pair<std::string, std::string> table[] = {{"&alpha;", "alfa"},
                                                                {"&beta;", "beta"},
                                                                {"&gamma;", "gamma"},
                                                                {"&delta;", "delta"},
                                                                {"&laquo;", "\xAB"},
                                                                {"&raquo;", "\xBB"},
                                                                {"&sect;", "\xA7"},
                                                                {"&szlig;", "\xDF"},
                                                                {"&yen;", "\xA5"},
                                                                {"&times;", "\xD7"},
                                                                {"&divide;", "\xF7"},
                                                                {"&plusmn;", "\xB1"},
                                                                {"&deg;", "\xB0"},
                                                                {"&middot;", "\xB7"},
                                                                {"&sup1;", "\xB9"},
                                                                {"&sup2;", "\xB2"},
                                                                {"&sup3;", "\xB3"},
                                                                {"&gt;", ">"},
                                                                {"&lt;", "<"},
                                                                {"&le;", "<="},
                                                                {"&ge;", ">="},
                                                                {"&ne;", "<>"},
                                                                {"&infin;", "[infinito]"},
                                                                {"&amp;", "&"},
                                                                {"&pound;", "\xA3"},
                                                                {"&pi;", "[pi]"},
                                                                {"&euro;", "\x80"},
                                                                {"&#36;", "$"},
                                                                {"&#64;", "@"},
                                                                {"&copy;", "\xA9"},
                                                                {"&rarr;", "-->"},
                                                                {"&lambda;", "[lambda]"},
                                                                {"&xi;", "[xi]"},
                                                                {"&psi;", "[psi]"}};
    for (const auto& [entity, replacement] : table) {
        std::string out;
        for (std::size_t i = 0; i < text.size();) {
            bool match = i + entity.size() <= text.size();
            for (std::size_t k = 0; match && k < entity.size(); ++k) {
                match = std::tolower(static_cast<unsigned char>(text[i + k])) == entity[k];
            }
            if (match) {
                out += replacement;
                i += entity.size();
            } else {
                out += text[i++];
            }
        }
        text = out;
    }
    return text;
}

TEST(RenderText, entitiesMatchReplacingThemOneAfterTheOtherOnRandomTexts) {
    const char* pieces[] = {"&",    "amp;",     "AMP;",    "lt;",    "le;",   "pound;", "pi;",
                            "PSI;", "beta;",    "a",       ";",      "&amp;", "&gt;",   "#36;",
                            "x",    "&lambda;", "lambda;", "&Euro;", "euro",  " "};
    std::uint64_t seed = 12345;
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const int n = static_cast<int>(seed % 9);
        for (int i = 0; i < n; ++i) {
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            text += pieces[(seed >> 33) % std::size(pieces)];
        }
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        std::string collapsed = text;
        while (collapsed.find("  ") != std::string::npos) {
            collapsed.replace(collapsed.find("  "), 2, " ");
        }
        ASSERT_EQ(EntitiesOneAfterTheOther(collapsed), RenderText(text)) << text;
    }
}

TEST(TrimSpaces, removesOnlySpacesAtBothEnds) {
    EXPECT_EQ("a b", TrimSpaces("  a b  "));
    EXPECT_EQ("\r\na\t", TrimSpaces(" \r\na\t "));
    EXPECT_EQ("", TrimSpaces("   "));
}

// The display text as the steps make it, each over the whole text.
std::string StepsOf(std::string_view text) {
    return TrimSpaces(RenderText(text));
}

// The display pass copies the text in blocks of sixteen bytes and writes into an output sized
// for the text, grown for the replacements longer than what they replace: markup at every
// place around the first blocks' ends, runs of growing replacements, and random texts of long
// plain runs between markup, each against the steps, from the text and from its stored form.
TEST(DisplayText, givesTheStepsResultWhereverTheMarkupFallsAndHoweverTheTextGrows) {
    auto expectSteps = [](const std::string& text) {
        ASSERT_EQ(StepsOf(text), RenderDisplayText(text)) << text;
        const std::string stored = EncodeField(text, false);
        ASSERT_EQ(StepsOf(DecodeField(stored)), DisplayTextOfField(stored)) << text;
    };
    const std::string_view markup[] = {
        " ",  "  ",     "   ",      "\x85",   "\x93", "\x94",     "&infin;", "&lt;",
        "&",  "&amp;",  "&amp;pi;", "&#36",   "<",    "<u>",      "</U>",    "<bR>",
        "<u", "<u>/u>", "<br</u>",  "<u>br>", "<b",   "&LAMBDA;", "&szlig"};
    for (const std::string_view piece : markup) {
        for (std::size_t before = 0; before <= 34; ++before) {
            for (const std::size_t after : {0, 1, 2, 15, 16, 17}) {
                const std::string text =
                    std::string(before, 'a') + std::string(piece) + std::string(after, 'b');
                expectSteps(text);
                expectSteps("  " + text + " ");
            }
        }
    }
    for (const std::string_view growing : {"\x85", "&infin;", "x\x85", "&infin;\x85 "}) {
        std::string text;
        for (int i = 0; i < 40; ++i) {
            text += growing;
            expectSteps(text);
        }
    }
    const char* pieces[] = {"abcdefghijklmnopq",
                            "citt\xE0 ",
                            "  ",
                            " ",
                            "\x85",
                            "&infin;",
                            "&deg;",
                            "&amp;",
                            "pound;",
                            "<u>",
                            "</u>",
                            "<br>",
                            "\x93",
                            "\x94",
                            "<",
                            "br>",
                            "&",
                            "&#64;x",
                            "e",
                            "0123456789"};
    std::uint64_t seed = 99;
    for (int round = 0; round < 5000; ++round) {
        std::string text;
        for (std::size_t n = seed % 24; n > 0; --n) {
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            text += pieces[(seed >> 33) % std::size(pieces)];
        }
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        expectSteps(text);
    }
    EXPECT_THROW(DisplayTextOfField("AAAA."), BankError);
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

// The display text as rendered step by step, each step over the whole text.
std::string StepByStep(const std::string& stored) {
    return TrimSpaces(RenderText(DecodeField(stored)));
}

// The one-pass display text against the step-by-step one, on every field of the demo bank and
// on random texts made of the pieces whose neighbours the steps see differently.
TEST(VisualGetters, giveTheStepByStepResultOnTheDemoBankAndRandomTexts) {
    cDocumento demo;
    demo.LoadFromText(std::filesystem::path(SQ_PROGRAM_DIR) / "vrx2010.dat");
    ASSERT_GT(demo.Quesiti()->Count(), 0);
    for (const auto& q : *demo.Quesiti()) {
        EXPECT_EQ(StepByStep(q->Descrizione), q->VisualDescrizione()) << q->Codice;
        EXPECT_EQ(StepByStep(q->Brano), q->VisualBrano()) << q->Codice;
        EXPECT_EQ(StepByStep(q->Hint), q->VisualHint()) << q->Codice;
        EXPECT_EQ(StepByStep(q->Note), q->VisualNote()) << q->Codice;
        for (int slot = 1; slot <= cQuesito::kMaxRisposte; ++slot) {
            EXPECT_EQ(StepByStep(q->Risposta(slot)), q->VisualRisposta(slot)) << q->Codice;
        }
    }

    const char* pieces[] = {"<u>",    "</u>",  "<U>", "</U>", "<br>",   "<BR>",  "<b",
                            "<",      ">",     "/u>", "u>",   "br",     "bR>",   "r>",
                            " ",      "  ",    "",  "",   "",     "&amp;", "&lt;",
                            "pound;", "&deg;", "&",   ";",    "parola", "b",     "è"};
    std::uint64_t seed = 777;
    cQuesito q;
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const int n = static_cast<int>(seed % 12);
        for (int i = 0; i < n; ++i) {
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            text += pieces[(seed >> 33) % std::size(pieces)];
        }
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        q.Descrizione = EncodeField(text, round % 2 == 0);
        ASSERT_EQ(StepByStep(q.Descrizione), q.VisualDescrizione()) << text;
    }
}

} // namespace
} // namespace sq
