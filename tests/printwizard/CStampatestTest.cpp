/*
 * Tests CStampatest, which reads a hand-off file of question codes, loads those questions from the
 * bank and writes a quiz document through writers made by a factory. The fixture's factory returns
 * RecordingWriters that append each operation to one log, where the OnSetMax and OnSetCurrent
 * progress callbacks also land, so tests compare whole operation sequences for layout 1, layout 2
 * and any other Formato. The helpers below build the expected style, paragraph and grid sequences.
 * Other tests cover question text options, shuffled answers, reading failures, writer failures
 * that are skipped or passed on, command-line parsing and hand-off paths.
 */
#include "printwizard/CStampatest.h"

#include "RecordingWriter.h"
#include "TrainerFixture.h"
#include "printwizard/WizardState.h"

#include <algorithm>

namespace sq {
namespace {

using wizard::CStampatest;
using wizard::HandOffReadError;
using Log = std::vector<std::string>;

// Builds a hand-off file with CRLF line ends: the tag line, a settings line whose third field is
// vrx2010.dat, a line holding 0, the semicolon-separated codes, then two more lines.
std::string HandOff(const std::string& codes,
                    const std::string& tag = "studiaquiz VRX10 SaveFile") {
    return tag + "\r\n13/12/2026 10:00:00|TUTTI|vrx2010.dat|0|30|False|True|0|50|1\r\n0\r\n" +
           codes + "\r\n00\r\n11\r\n";
}

class PrintedTest : public test::TrainerFixture {
protected:
    void SetUp() override {
        TrainerFixture::SetUp();
        // Each writer the builder asks for records into the fixture's log.
        builder = std::make_unique<CStampatest>([this] {
            auto writer = std::make_unique<test::RecordingWriter>(log);
            return writer;
        });
        // The progress callbacks log into the same list, so their place among the writer
        // operations is checked too.
        builder->OnSetMax = [this](int n) { log.push_back("OnSetMax " + std::to_string(n)); };
        builder->OnSetCurrent = [this](int n) {
            log.push_back("OnSetCurrent " + std::to_string(n));
        };
    }

    // A bank of `n` questions: official numbers 101.., topic "Storia", difficulty 2, the
    // correct answer at position (code mod 4) + 1.
    void BankOf(int n) {
        std::vector<test::BankQuestion> questions;
        for (int code = 1; code <= n; ++code) {
            // Codes 2 and 3, for example, give positions 3 and 4, the letters C and D that
            // kGridSection expects.
            questions.push_back(test::Q(100 + code, 1, 2, code % 4 + 1));
        }
        WriteBank({"Storia"}, questions);
    }

    // Writes the hand-off as miprint.tmp in the test folder and has the builder read it; shuffle
    // asks for shuffled answers.
    void Load(const std::string& handOff, bool shuffle = false) {
        dir.Write("miprint.tmp", handOff);
        builder->CaricaQuesitiDaSessione(dir / "miprint.tmp", shuffle);
    }

    // The operations from the first one equal to `from` up to the one before `to`.
    Log Section(const std::string& from, const std::string& to) const {
        // If `from` is absent the section is empty, and if `to` is absent it runs to the end of
        // the log.
        auto begin = std::find(log.begin(), log.end(), from);
        auto end = std::find(begin, log.end(), to);
        return Log(begin, end);
    }

    Log log;
    std::unique_ptr<CStampatest> builder;
};

// Every style is added, set to Arial, given its properties, then told to use Normal for the next
// paragraph.
Log Style(const std::string& name, const Log& properties) {
    Log ops{"AddStyle " + name, "Font Arial"};
    ops.insert(ops.end(), properties.begin(), properties.end());
    ops.push_back("NextNormal");
    return ops;
}

Log Concat(std::initializer_list<Log> parts) {
    Log all;
    for (const Log& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

const Log kTitolo =
    Style("Titolo documento", {"Bold 0", "Size 16", "SpaceBefore 0", "SpaceAfter 14"});
const Log kGrid =
    Concat({Style("Griglia domanda", {"Bold 0", "Size 8", "Alignment 0"}),
            Style("Griglia risposta", {"Bold 0", "Size 8", "Italic 1", "Alignment 0"})});

// Page set-up in centimetres turned into points, then the properties and switches.
const Log kPageAndProperties = {
    "PageSetup 0 0",     "PageSetup 1 595.28", "PageSetup 2 841.89",      "PageSetup 3 34.02",
    "PageSetup 4 34.02", "PageSetup 5 28.35",  "PageSetup 6 28.35",       "PageSetup 7 0",
    "PageSetup 8 0",     "PageSetup 9 35.43",  "PageSetup 10 35.43",      "PageSetup 11 0",
    "PageSetup 12 0",    "PageSetup 13 0",     "PageSetup 14 2",          "PageSetup 15 0",
    "PageSetup 16 0",    "PageSetup 17 0",     "PageSetup 18 0",          "PageSetup 19 0",
    "PageSetup 20 0",    "PageSetup 21 0",     "PageSetup 22 1",          "Property Subject",
    "Property Author",   "Property Comments",  "ShowGrammaticalErrors 0", "ShowSpellingErrors 0"};

// An empty style adds no Style operation, as for the blank and grid paragraphs.
Log Paragraph(const std::string& text, const std::string& style = {}) {
    Log ops{"AddParagraph", "InsertBefore " + text};
    if (!style.empty()) {
        ops.push_back("Style " + style);
    }
    return ops;
}

// The answer grid of two questions whose correct letters are C and D (codes 2 and 3).
const Log kGridSection = Concat({
    {"OnSetCurrent 2", "AddParagraph", "PageBreak"},
    Paragraph(""),
    {"OnSetMax 2", "OnSetCurrent 0", "End"},
    Paragraph("1\tC\t2\tD"),
    {"OnSetCurrent 2",
     "End",
     "ConvertToTable tab",
     "Padding Top 4.25",
     "Padding Bottom 4.25",
     "Padding Left 3.4",
     "Padding Right 3.4",
     "Spacing 0",
     "AllowBreakAcrossPages 1",
     "AllowAutoFit 0",
     "ColumnCount 4",
     "SelectColumn 1",
     "SelectionStyle Griglia domanda",
     "SelectionAlignment 2",
     "Width 1 32 0",
     "SelectColumn 2",
     "SelectionStyle Griglia risposta",
     "SelectionAlignment 0",
     "Width 2 20 0",
     "SelectColumn 3",
     "SelectionStyle Griglia domanda",
     "SelectionAlignment 2",
     "Width 3 32 0",
     "SelectColumn 4",
     "SelectionStyle Griglia risposta",
     "SelectionAlignment 0",
     "Width 4 20 0",
     "SelectRange 0 0",
     "Visible 1",
     "TemplateSaved"},
});

TEST_F(PrintedTest, layoutOneWritesStylesPageQuestionsAndGridInOrder) {
    BankOf(3);
    Load(HandOff("2;3;"));
    builder->Formato = 1;
    builder->Build();

    // Questions are numbered by their place in the hand-off, so code 2 prints as question 1 with
    // the bank's text Domanda 102. An E) line is written even though the bank holds only four
    // answers.
    const Log expected = Concat({
        {"NewDocument"},
        kTitolo,
        Style("Domanda", {"Bold 1", "Size 8", "Alignment 3", "LeftIndent 0", "FirstLineIndent 0",
                          "SpaceBefore 6", "SpaceAfter 1"}),
        Style("Risposta", {"Bold 0", "Size 8", "Alignment 0", "LeftIndent 24",
                           "FirstLineIndent -11.5", "SpaceBefore 0", "SpaceAfter 1"}),
        kGrid,
        kPageAndProperties,
        {"OnSetMax 2", "OnSetCurrent 0", "OnSetCurrent 1"},
        Paragraph("1. Domanda 102  (Storia, n.102, **)", "Domanda"),
        Paragraph("A) A102", "Risposta"),
        Paragraph("B) B102", "Risposta"),
        Paragraph("C) C102", "Risposta"),
        Paragraph("D) D102", "Risposta"),
        Paragraph("E) ", "Risposta"),
        {"OnSetCurrent 2"},
        Paragraph("2. Domanda 103  (Storia, n.103, **)", "Domanda"),
        Paragraph("A) A103", "Risposta"),
        Paragraph("B) B103", "Risposta"),
        Paragraph("C) C103", "Risposta"),
        Paragraph("D) D103", "Risposta"),
        Paragraph("E) ", "Risposta"),
        kGridSection,
    });
    EXPECT_EQ(expected, log);
}

TEST_F(PrintedTest, layoutTwoMakesTheAppendedRowsATableAndFormatsIt) {
    BankOf(3);
    Load(HandOff("2;3;"));
    builder->Formato = 2;
    builder->Build();

    // In layout 2 a header row and one tab-separated row per question are appended, each row with
    // an empty last cell for E, and then converted into a seven-column table.
    const Log expected = Concat({
        {"NewDocument"},
        kTitolo,
        Style("HeaderTab", {"Bold 1", "Size 10", "Alignment 1"}),
        Style("NumeroDom", {"Bold 0", "Size 8", "Alignment 0"}),
        Style("Domanda", {"Bold 0", "Size 8", "Alignment 0"}),
        Style("Risposta", {"Bold 0", "Size 8", "Italic 1", "Alignment 0"}),
        kGrid,
        kPageAndProperties,
        {"OnSetMax 2", "OnSetCurrent 0", "End"},
        Paragraph("N.\tDomanda\tA\tB\tC\tD\tE"),
        {"OnSetCurrent 1"},
        Paragraph("1\tDomanda 102  (Storia, n.102, **)\tA102\tB102\tC102\tD102\t"),
        {"OnSetCurrent 2"},
        Paragraph("2\tDomanda 103  (Storia, n.103, **)\tA103\tB103\tC103\tD103\t"),
        {"End",
         "ConvertToTable tab",
         "Padding Top 2.83",
         "Padding Bottom 2.83",
         "Padding Left 3.4",
         "Padding Right 3.4",
         "Spacing 0",
         "AllowBreakAcrossPages 0",
         "SelectColumn 1",
         "SelectionStyle NumeroDom",
         "SelectColumn 2",
         "SelectionStyle Domanda",
         "SelectColumn 3",
         "SelectionStyle Risposta",
         "SelectColumn 4",
         "SelectionStyle Risposta",
         "SelectColumn 5",
         "SelectionStyle Risposta",
         "SelectColumn 6",
         "SelectionStyle Risposta",
         "SelectColumn 7",
         "SelectionStyle Risposta",
         "SelectRow 1",
         "SelectionStyle HeaderTab",
         "SelectRange 0 0",
         "AutoFitBehavior 1"},
    });
    // Six border edges get style 1, width 4 and colour -16777216; edges -7 and -8 get style 0, and
    // the shadow is turned off.
    Log borders;
    for (int b : {-2, -4, -1, -3, -5, -6}) {
        const std::string name = "Border " + std::to_string(b);
        borders.insert(borders.end(),
                       {name + " style 1", name + " width 4", name + " colour -16777216"});
    }
    borders.insert(borders.end(), {"Border -7 style 0", "Border -8 style 0", "Shadow 0"});
    // The borders come after AutoFitBehavior and before the grid section.
    EXPECT_EQ(Concat({expected, borders, kGridSection}), log);
}

TEST_F(PrintedTest, anyOtherLayoutWritesOnlyTheGrid) {
    BankOf(3);
    Load(HandOff("2;3;"));
    builder->Formato = 0;
    builder->Build();
    // "the end" never appears in the log, so the section runs to its end. Operations before the
    // first OnSetMax 2 are not compared.
    EXPECT_EQ(Concat({{"OnSetMax 2", "OnSetCurrent 0"}, kGridSection}),
              Section("OnSetMax 2", "the end"));
}

struct TextCase {
    bool topics, codes, difficulty;
    int level;
    const char* expected;
};

// Difficulty prints as stars, so level 2 gives ** and level 1 gives *, while levels 0 and 9 print
// nothing inside the parentheses. With every option off, no parentheses are written.
TEST_F(PrintedTest, questionTextCarriesWhatTheOptionsAsk) {
    const TextCase cases[] = {
        {true, true, true, 2, "12. Testo  (T, n.345, **)"},
        {false, true, false, 2, "12. Testo  (n.345)"},
        {false, false, true, 0, "12. Testo  ()"},
        {true, false, true, 9, "12. Testo  (T, )"},
        {true, true, false, 1, "12. Testo  (T, n.345)"},
        {false, false, false, 3, "12. Testo"},
    };
    test::BankQuestion one = test::Q(345);
    one.text = "Testo";
    WriteBank({"T"}, {one});
    Load(HandOff("1;"));
    cQuesito& q = *builder->Quesiti().Item(1);
    for (const TextCase& c : cases) {
        builder->MostraArgomenti = c.topics;
        builder->MostraCodici = c.codes;
        builder->MostraDifficolta = c.difficulty;
        q.Difficolta = c.level;
        // The number passed in, 12, is printed rather than the question's own place.
        EXPECT_EQ(c.expected, builder->TestoDomanda(q, 12, true));
    }
    builder->MostraArgomenti = builder->MostraCodici = builder->MostraDifficolta = false;
    // With false, the number prefix is left out as well.
    EXPECT_EQ("Testo", builder->TestoDomanda(q, 12, false));
}

TEST_F(PrintedTest, lineBreaksInTextsAndAnswersArePrintedOnOneLine) {
    test::BankQuestion q = test::Q(101);
    q.text = "Prima riga<br>seconda riga";
    WriteBank({"Storia"}, {q});
    Load(HandOff("1;"));
    builder->Formato = 1;
    builder->MostraArgomenti = builder->MostraCodici = builder->MostraDifficolta = false;
    builder->Build();
    // The <br> in the text becomes two spaces in the printed paragraph.
    EXPECT_NE(log.end(),
              std::find(log.begin(), log.end(), "InsertBefore 1. Prima riga  seconda riga"));
    // CRLF becomes two spaces and a lone LF becomes one space.
    EXPECT_EQ("a  b c", wizard::FlattenLineBreaks("a\r\nb\nc"));
}

// With 25 questions the grid rows hold 20, 20 and 10 cells, progress advances one row of ten at a
// time up to 25, and the table gets 20 columns.
TEST_F(PrintedTest, gridRowsHoldTenPairsEach) {
    BankOf(25);
    std::string codes;
    for (int code = 1; code <= 25; ++code) {
        codes += std::to_string(code) + ";";
    }
    Load(HandOff(codes));
    builder->Formato = 2;
    builder->Build();
    // The grid is written after the second maximum.
    const auto secondMax =
        std::find(std::find(log.begin(), log.end(), "OnSetMax 25") + 1, log.end(), "OnSetMax 25");
    std::vector<std::size_t> cells;
    std::vector<std::string> progress;
    for (auto it = secondMax; it != log.end(); ++it) {
        if (it->rfind("InsertBefore ", 0) == 0) {
            // A row paragraph's cell count is its tabs plus one: ten pairs give 19 tabs and 20
            // cells.
            cells.push_back(static_cast<std::size_t>(std::count(it->begin(), it->end(), '\t')) + 1);
        } else if (it->rfind("OnSetCurrent ", 0) == 0) {
            // 13 is the length of "OnSetCurrent ", so only the number is kept.
            progress.push_back(it->substr(13));
        }
    }
    EXPECT_EQ((std::vector<std::size_t>{20, 20, 10}), cells);
    EXPECT_EQ((std::vector<std::string>{"0", "10", "20", "25"}), progress);
    EXPECT_NE(log.end(), std::find(log.begin(), log.end(), "ColumnCount 20"));
}

TEST_F(PrintedTest, shuffledAnswersKeepTheGridLetterOnTheCorrectAnswer) {
    BankOf(40);
    std::string codes;
    for (int code = 1; code <= 40; ++code) {
        codes += std::to_string(code) + ";";
    }
    Load(HandOff(codes), true);
    int moved = 0;
    // Answer texts are the bank's letter for the original position plus the official number. The
    // correct answer's text therefore shows where it started: code 2 starts at position 3 and
    // reads C102 wherever it is moved.
    for (const QuesitoPtr& q : builder->Quesiti()) {
        const int original = q->Codice % 4 + 1; // where the bank put the correct answer
        const std::string letter(1, static_cast<char>('A' + original - 1));
        EXPECT_EQ(letter + std::to_string(q->IDGazzetta), q->VisualRisposta(q->RispostaCorretta));
        EXPECT_FALSE(q->VisualRisposta(5).size()) << "a four-answer bank keeps E empty";
        moved += q->RispostaCorretta != original;
    }
    // Forty shuffled questions are expected to move at least one correct answer.
    EXPECT_GT(moved, 0);
}

TEST_F(PrintedTest, codesArePrintedInTheOrderOfTheFile) {
    BankOf(8);
    Load(HandOff("3;7;5;"));
    // Codes 3, 7 and 5 keep that order instead of being sorted, and shown stays empty.
    EXPECT_EQ((std::vector<int>{3, 7, 5}), test::Codes(builder->Quesiti()));
    EXPECT_TRUE(shown.empty());
}

TEST_F(PrintedTest, anOldLayoutHandOffGivesNoQuestionsAndNoMessage) {
    BankOf(8);
    // Only the tag in the first line differs, and it yields no questions, no exception and nothing
    // in shown.
    Load(HandOff("3;7;5;", "__sq_dummyVRX10 SaveFile"));
    EXPECT_EQ(0, builder->Quesiti().Count());
    EXPECT_TRUE(shown.empty());
}

TEST_F(PrintedTest, aHandOffThatCannotBeReadWhollyEndsTheReading) {
    BankOf(8);
    const std::string cases[] = {
        HandOff("3;9;5;"),                                             // a code the bank lacks
        HandOff("3;3;"),                                               // the same code twice
        "studiaquiz VRX10 SaveFile\r\ndata|tema\r\n0\r\n3;\r\n",       // settings too short
        "studiaquiz VRX10 SaveFile\r\ndata|tema|vrx2010.dat\r\n0\r\n", // no codes line
    };
    for (const std::string& handOff : cases) {
        // Each of these makes reading throw HandOffReadError rather than load part of the codes.
        EXPECT_THROW(Load(handOff), HandOffReadError) << handOff;
    }
    // A missing hand-off file fails the same way.
    EXPECT_THROW(builder->CaricaQuesitiDaSessione(dir / "missing.tmp", false), HandOffReadError);
    // Without the bank file that the settings line names, even a readable hand-off fails.
    std::filesystem::remove(dir / "vrx2010.dat");
    EXPECT_THROW(Load(HandOff("1;")), HandOffReadError);
    EXPECT_TRUE(shown.empty());
}

// A writer whose style sizes and borders always fail, as a word processor may refuse them.
class RefusingWriter : public test::RecordingWriter {
public:
    using RecordingWriter::RecordingWriter;
    // Both throw the same DocumentError on every call.
    void SetStyleSize(int, double) override { throw wizard::DocumentError(5, "no"); }
    void SetBorderLineWidth(int, wizard::Border, int) override {
        throw wizard::DocumentError(5, "no");
    }
};

TEST_F(PrintedTest, tolerantStepsAreSkippedAndOtherFailuresReachTheCaller) {
    BankOf(3);
    CStampatest tolerant([this] { return std::make_unique<RefusingWriter>(log); });
    dir.Write("miprint.tmp", HandOff("1;2;"));
    tolerant.CaricaQuesitiDaSessione(dir / "miprint.tmp", false);
    tolerant.Formato = 2;
    // Build goes on past the refused sizes and borders and reaches the end.
    EXPECT_NO_THROW(tolerant.Build());
    // The second-to-last operation is Visible 1, just before TemplateSaved, so nothing after the
    // refused steps is lost.
    EXPECT_EQ("Visible 1", log[log.size() - 2]);

    class FailingParagraphs : public test::RecordingWriter {
    public:
        using RecordingWriter::RecordingWriter;
        // A paragraph failure is not among the tolerated ones.
        int AddParagraph() override { throw wizard::DocumentError(4198, "comando non riuscito"); }
    };
    CStampatest failing([this] { return std::make_unique<FailingParagraphs>(log); });
    failing.CaricaQuesitiDaSessione(dir / "miprint.tmp", false);
    failing.Formato = 1;
    try {
        failing.Build();
        // Build must let the error out with its number 4198 intact.
        ADD_FAILURE() << "the failure did not reach the caller";
    } catch (const wizard::DocumentError& e) {
        EXPECT_EQ(4198, e.Number());
    }
}

struct LineCase {
    const char* raw;
    bool empty;
    const char* nomeFile;
    bool shuffle;
};

TEST(WizardCommandLine, aLeadingStarAsksForShuffledAnswers) {
    const LineCase cases[] = {
        {"*/tmp/a b/miprint.tmp", false, "/tmp/a b/miprint.tmp", true},
        {"* /tmp/miprint.tmp ", false, "/tmp/miprint.tmp", true},
        {" */tmp/miprint.tmp", false, "*/tmp/miprint.tmp", false},
        {"/tmp/miprint.tmp", false, "/tmp/miprint.tmp", false},
        {"   ", true, "", false},
        {"", true, "", false},
    };
    // A star counts only as the very first character. Surrounding spaces are trimmed, a space
    // after the star is allowed, a space before it keeps the star in the name, and a blank line
    // gives an empty result.
    for (const LineCase& c : cases) {
        const auto line = wizard::ParseCommandLine(c.raw);
        EXPECT_EQ(c.empty, line.empty) << c.raw;
        EXPECT_EQ(c.nomeFile, line.nomeFile) << c.raw;
        EXPECT_EQ(c.shuffle, line.shuffle) << c.raw;
    }
}

TEST_F(PrintedTest, aHandOffNameWithoutFolderIsTakenFromTheProgramFolder) {
    // A bare name resolves against dir, while a full path is returned unchanged.
    EXPECT_EQ(dir / "miprint.tmp", wizard::HandOffFilePath("miprint.tmp"));
    EXPECT_EQ(std::filesystem::path("/var/tmp/x/miprint.tmp"),
              wizard::HandOffFilePath("/var/tmp/x/miprint.tmp"));
}

} // namespace
} // namespace sq
