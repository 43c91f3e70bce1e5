/*
 * Tests the import of competition question banks. ParseGridText reads an answer grid into a
 * 5000-entry table of answer numbers, and ParseArchiveText turns an archive's text into questions
 * of a cDocumento, reporting each fault with its line. impConsCal runs both over a work folder of
 * per-topic archive and grid files, writing one bank per competition and a crc.con summary. The
 * helpers build archives and grids in the shapes these parsers accept, and the fixture tests check
 * file names, order, codes and how faults stop or spare an import.
 */
#include "import/impConsCal.h"

#include "TrainerFixture.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

// An archive as the converter writes it: three lines skipped, the title, the topic line, the
// notice ending with "competente.", then `body`.
std::string Archive(const std::string& body, const std::string& title = "Concorso di prova") {
    return "CONSIGLIO REGIONALE DELLA CALABRIA\nCODICE CONCORSO: 9\nARCHIVIO\n" + title +
           "\nBANCA-DATI PROVA\nnota dell'ufficio\ncompetente.\n" + body;
}

// Writes a GRIGLIA header and then one line per letter, numbered from 0001 with four digits, in
// the form ParseGridText reads.
std::string Grid(const std::string& letters) {
    std::string text = "GRIGLIA\n";
    for (std::size_t k = 1; k <= letters.size(); ++k) {
        char line[16];
        std::snprintf(line, sizeof line, "%04zu %c\n", k, letters[k - 1]);
        text += line;
    }
    return text;
}

// Keeps the filled document, the returned result and every (line, reason) pair the fault callback
// received.
struct Parsed {
    cDocumento doc;
    ArchiveResult result;
    std::vector<std::pair<int, std::string>> faults;
};

// The default grid answers questions 1 to 6 with 1, 2, 3, 1, 2, 3. The document gets three answers
// per question and one topic T, and numbering starts at 1.
std::unique_ptr<Parsed> Parse(const std::string& archive,
                              std::vector<std::int32_t> grid = {1, 2, 3, 1, 2, 3}) {
    auto p = std::make_unique<Parsed>();
    p->doc.SetNumRisposte(3);
    std::int32_t next = 1;
    p->result = ParseArchiveText(
        archive, p->doc, p->doc.Argomenti()->Add("T"), grid, next, false,
        [&](int line, std::string reason) { p->faults.emplace_back(line, std::move(reason)); });
    return p;
}

TEST(ConsCalGrid, sequenceCaseCleaningAndGaps) {
    std::vector<std::int32_t> e;
    std::vector<std::string> faults;
    const auto sink = [&](int line, std::string r) { faults.push_back(std::to_string(line) + r); };
    // Lower case, tabs and blanks around, a header line, an empty line.
    EXPECT_EQ(4, ParseGridText("GRIGLIA\n0001 a\n\n\t0002\tB \r\n   0003 c\n", e, sink));
    EXPECT_EQ((std::vector<std::int32_t>{1, 2, 3, 0}),
              std::vector<std::int32_t>(e.begin(), e.begin() + 4));
    // The table has 5000 entries whatever the grid length; entry k-1 holds question k, with A as
    // 1, B as 2, C as 3, and unlisted entries stay 0.
    EXPECT_EQ(5000u, e.size());

    // 0003 missing: every later line is out of sequence and leaves its entry 0.
    EXPECT_EQ(3, ParseGridText("0001 A\n0002 B\n0004 C\n0005 A\n", e, sink));
    EXPECT_EQ(0, e[3]);
    EXPECT_EQ(0, e[4]);

    // "0007 c" after 0001..0006 gives question 7 the answer C.
    EXPECT_EQ(8,
              ParseGridText("0001 A\n0002 A\n0003 A\n0004 A\n0005 A\n0006 A\n0007 c\n", e, sink));
    EXPECT_EQ(3, e[6]);

    // A letter outside A..E counts in the sequence but gives no answer.
    EXPECT_TRUE(faults.empty());
    // The earlier calls left faults empty, so lines out of sequence are not reported; the sink
    // joins line number and reason, hence the text 2lettera.
    EXPECT_EQ(3, ParseGridText("0001 A\n0002 X\n", e, sink));
    EXPECT_EQ(0, e[1]);
    ASSERT_EQ(1u, faults.size());
    EXPECT_NE(std::string::npos, faults[0].find("2lettera non valida"));
}

TEST(ConsCalArchive, joinsContinuationLinesAndSkipsHeaders) {
    // Grid {2, 3} answers question 1 with B and question 2 with C. Continuation lines are trimmed
    // and joined with one blank, the repeated page header lines, matched whatever their case, and
    // the empty line are dropped, and a D) line with only three answers is kept as text of answer
    // C.
    const auto p = Parse(Archive("0001. Prima riga\n"
                                 "seconda riga\n"
                                 "\tterza riga \n"
                                 "A) Alfa\n"
                                 "CONSIGLIO REGIONALE DELLA CALABRIA\n"
                                 "Codice concorso: 9\n"
                                 "\n"
                                 "che continua\n"
                                 "B) Beta\n"
                                 "C) Gamma\n"
                                 "D) non e' una risposta con tre risposte\n"
                                 "0002. Seconda?\n"
                                 "A)\n"
                                 "Alfa a capo\n"
                                 "B) b\n"
                                 "C) c\n"),
                         {2, 3});
    ASSERT_TRUE(p->result.ok);
    EXPECT_TRUE(p->faults.empty());
    const auto& q = *p->doc.Quesiti();
    ASSERT_EQ(2, q.Count());
    EXPECT_EQ("Prima riga seconda riga terza riga", q.Item(1)->Descrizione);
    EXPECT_EQ("Alfa che continua", q.Item(1)->Risposta(1));
    EXPECT_EQ("Gamma D) non e' una risposta con tre risposte", q.Item(1)->Risposta(3));
    EXPECT_EQ("Alfa a capo", q.Item(2)->Risposta(1));
    EXPECT_EQ(2, q.Item(1)->RispostaCorretta);
    EXPECT_EQ(3, q.Item(2)->RispostaCorretta);
    // IDGazzetta takes the number written before the dot; Difficolta stays 0.
    EXPECT_EQ(2, q.Item(2)->IDGazzetta);
    EXPECT_EQ(0, q.Item(2)->Difficolta);
    EXPECT_EQ("T", q.Item(2)->Argomento()->Descrizione);
}

TEST(ConsCalArchive, textBeforeTheStartMarkerIsNotTaken) {
    // Without "competente." nothing is a question, and the archive is refused.
    const auto p = Parse("a\nb\nc\n0001. Domanda?\nA) a\nB) b\nC) c\n");
    EXPECT_FALSE(p->result.ok);
    EXPECT_EQ(0, p->doc.Quesiti()->Count());
    ASSERT_EQ(1u, p->faults.size());
    EXPECT_NE(std::string::npos, p->faults[0].second.find("competente."));
}

TEST(ConsCalArchive, brokenOrderIsReportedWithItsLine) {
    struct Case {
        const char* body;
        int line; // in the archive, counting the seven lines Archive() puts first
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"Testo libero\n0001. D?\nA) a\nB) b\nC) c\n", 8, "testo prima del primo quesito"},
        {"A) a\n", 8, "prima del primo quesito"},
        {"0001. D?\nB) b\nA) a\nC) c\n", 9, "risposta B) fuori ordine nel quesito 1 (attesa A)"},
        {"0001. D?\nA) a\nA) a\n", 10, "risposta A) fuori ordine"},
        {"0001. D?\nA) a\nB) b\n0002. E?\nA) a\n", 11,
         "quesito 2 iniziato prima di tutte le risposte del quesito 1"},
        {"0001. D?\nA) a\nB) b\n", 11, "il quesito 1 non ha tutte le risposte"},
    };
    for (const auto& c : cases) {
        const auto p = Parse(Archive(c.body));
        EXPECT_FALSE(p->result.ok) << c.body;
        ASSERT_EQ(1u, p->faults.size()) << c.body;
        EXPECT_EQ(c.line, p->faults[0].first) << c.body;
        EXPECT_NE(std::string::npos, p->faults[0].second.find(c.reason))
            << c.body << " -> " << p->faults[0].second;
    }
}

TEST(ConsCalArchive, aQuestionBeyondTheGridIsReportedButKept) {
    // An empty grid makes the fault a warning only: result.ok stays true and the question is
    // stored with answer 0.
    const auto p = Parse(Archive("0001. D?\nA) a\nB) b\nC) c\n"), {});
    EXPECT_TRUE(p->result.ok);
    EXPECT_EQ(0, p->doc.Quesiti()->Item(1)->RispostaCorretta);
    ASSERT_EQ(1u, p->faults.size());
    EXPECT_NE(std::string::npos, p->faults[0].second.find("nessuna risposta nella griglia"));
}

class ConsCalImport : public test::TrainerFixture {
protected:
    std::filesystem::path work() { return dir / "conscal"; }
    // A file name is the competition number followed by the topic's archive or grid suffix from
    // kConsCalTopics, as in 1-Archivio_Attitudinali.pdf.txt.
    void WriteTopic(const std::string& n, const char* archive, const char* grid,
                    const std::string& body, const std::string& letters,
                    const std::string& title = "Concorso di prova") {
        std::filesystem::create_directories(work());
        dir.Write("conscal/" + n + archive, Archive(body, title));
        dir.Write("conscal/" + n + grid, Grid(letters));
    }
    // One question per topic, named after the topic and the competition number, with 1000 letters
    // A by default, so each question's answer is 1.
    void WriteCompetition(const std::string& n, const std::string& title,
                          const std::string& letters = std::string(1000, 'A')) {
        for (const auto& t : kConsCalTopics) {
            WriteTopic(n, t.archivio, t.griglia,
                       "0001. " + std::string(t.nome) + " " + n + "?\nA) a\nB) b\nC) c\n", letters,
                       title);
        }
    }
};

TEST_F(ConsCalImport, eachCompetitionOnceWithCodesAcrossTopicsAndASummaryLine) {
    WriteCompetition("2", "Secondo concorso\nsu due righe");
    WriteCompetition("10", "Decimo");
    impConsCal parser;
    EXPECT_EQ(dir / "conscal", parser.WorkFolder());
    ASSERT_TRUE(parser.Importa());
    EXPECT_TRUE(parser.Faults().empty());
    ASSERT_EQ(2u, parser.Concorsi().size());
    EXPECT_EQ("10", parser.Concorsi()[0].numero); // names sorted: "10-" before "2-"
    EXPECT_EQ("2", parser.Concorsi()[1].numero);
    EXPECT_TRUE(shown.empty());

    // crc2.txt holds the three topics in kConsCalTopics order with one question each, so question
    // code and topic code both match the loop index.
    cDocumento doc;
    doc.LoadFromText(work() / "crc2.txt");
    EXPECT_EQ(3, doc.NumRisposte());
    ASSERT_EQ(3, doc.Argomenti()->Count());
    EXPECT_EQ("Test attitudinali", doc.Argomenti()->Item(2)->Descrizione);
    ASSERT_EQ(3, doc.Quesiti()->Count());
    for (int code = 1; code <= 3; ++code) {
        const auto& q = doc.Quesiti()->Item(code);
        EXPECT_EQ(code, q->Codice);
        EXPECT_EQ(1, q->IDGazzetta); // numbered within its topic
        EXPECT_EQ(code, q->Argomento()->Codice);
        EXPECT_EQ(1, q->RispostaCorretta);
    }
    EXPECT_EQ("Test professionali 2?", doc.Quesiti()->Item(3)->Descrizione);
    // crc.con lists number;title lines in import order with CR LF endings, the two-line title
    // joined by one blank.
    EXPECT_EQ("10;Decimo\r\n2;Secondo concorso su due righe\r\n", dir.Read("conscal/crc.con"));
}

TEST_F(ConsCalImport, aGridOfAnotherSizeIsToldAndTheImportGoesOn) {
    WriteCompetition("3", "Terzo", "ABC");
    impConsCal parser;
    ASSERT_TRUE(parser.Importa());
    // Each topic's three-letter grid raises one message, yet the bank is still written and records
    // 3 grid entries.
    ASSERT_EQ(3u, shown.size()); // one per topic
    EXPECT_EQ("risp.tot.count.error: 4", shown[0].text);
    EXPECT_TRUE(std::filesystem::exists(work() / "crc3.txt"));
    EXPECT_EQ(3, parser.Concorsi()[0].topics[0].gridEntries);
}

TEST_F(ConsCalImport, aBrokenArchiveStopsOnlyItsCompetitionAndLeavesNoBank) {
    WriteCompetition("1", "Primo");
    WriteCompetition("2", "Secondo");
    dir.Write("conscal/1-Archivio_Attitudinali.pdf.txt", Archive("0001. D?\nB) b\n"));
    impConsCal parser;
    ASSERT_TRUE(parser.Importa());
    EXPECT_FALSE(std::filesystem::exists(work() / "crc1.txt"));
    EXPECT_TRUE(std::filesystem::exists(work() / "crc2.txt"));
    ASSERT_EQ(1u, parser.Faults().size());
    EXPECT_EQ(work() / "1-Archivio_Attitudinali.pdf.txt", parser.Faults()[0].file);
    EXPECT_EQ(9, parser.Faults()[0].line);
    // Only competition 2 reaches crc.con and gets a bank, and Importa still returns true.
    EXPECT_EQ("2;Secondo\r\n", dir.Read("conscal/crc.con"));
}

TEST_F(ConsCalImport, aMissingFileOrABadNumberStopsTheImport) {
    WriteCompetition("1", "Primo");
    // Without a grid file the import returns false, the last fault names that file, and
    // competition 2 is never written.
    std::filesystem::remove(work() / "1-Griglia_Professionali.pdf.txt");
    WriteCompetition("2", "Secondo");
    impConsCal parser;
    EXPECT_FALSE(parser.Importa());
    ASSERT_FALSE(parser.Faults().empty());
    EXPECT_EQ(work() / "1-Griglia_Professionali.pdf.txt", parser.Faults().back().file);
    EXPECT_FALSE(std::filesystem::exists(work() / "crc2.txt"));

    std::filesystem::remove_all(work());
    WriteCompetition("1", "Primo");
    // An empty archive whose name does not start with a number gives a non valido fault after
    // competition 1 is done.
    dir.Write("conscal/x-Archivio_CulturaGenerale.pdf.txt", "");
    impConsCal again;
    EXPECT_FALSE(again.Importa());
    EXPECT_TRUE(std::filesystem::exists(work() / "crc1.txt")); // "1-" sorts before "x-"
    EXPECT_NE(std::string::npos, again.Faults().back().reason.find("non valido"));
}

} // namespace
} // namespace sq
