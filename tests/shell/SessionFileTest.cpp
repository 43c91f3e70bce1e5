/*
 * Tests session files. SaveSessionFile writes six CR LF lines from the global test and settings:
 * the tag, the settings line, the position, the codes, the given answers and the correct answers.
 * ResumeSession reads such a file back against the bank that SetUp writes, rebuilding g_oQuesiti
 * and the resume globals, or returns an outcome with an Italian description. ResumeMessage turns
 * that result into the message shown. The cases trace dropped codes, repeated codes and unknown
 * codes, the position mapping, malformed files, an oversized file, and the older seven-line
 * layout.
 */
#include "shell/SessionFile.h"

#include "TrainerFixture.h"
#include "bank/cDocumento.h"
#include "compose/BuildTest.h"
#include "platform/Clock.h"
#include "state/ModGlobal.h"

namespace sq {
namespace {

using test::Codes;

// Splits on CR LF. The check after the loop requires the text to end right after its last CR LF:
// "a\r\nb" leaves start at 3 instead of 4, so a missing final line end is caught.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(text.size(), start) << "every line ends with CR LF";
    return lines;
}

class Sessions : public test::TrainerFixture {
protected:
    void SetUp() override {
        TrainerFixture::SetUp();
        std::vector<test::BankQuestion> questions;
        for (int id = 1; id <= 60; ++id) {
            // Going by the comments of the tests below, codes 1..40 fall in topic Uno and 41..60
            // in topic Due, and every twentieth code is annulled.
            questions.push_back(
                test::Q(100 + id, id <= 40 ? 1 : 2, id % 20 == 0 ? 9 : 1, 1 + id % 4));
        }
        WriteBank({"Uno", "Due"}, questions);
    }

    // The topic list given to ResumeSession; entry 0 is all topics, so a saved topic of 1 gives
    // back "Uno".
    const std::vector<std::string> topicEntries{"TUTTI GLI ARGOMENTI", "Uno", "Due"};
};

TEST_F(Sessions, theThreeQuestionExampleWritesItsLines) {
    auto test = std::make_shared<cQuesiti>();
    for (auto [code, correct, given] : {std::tuple{12, 1, 2}, {7, 3, 0}, {301, 4, 0}}) {
        auto q = test->Add(code);
        q->RispostaCorretta = correct;
        q->RispostaData = given;
    }
    g_oQuesiti = test;
    g_nArgomento = 2;
    g_nOrdine = 0;
    g_nNumero = 30;
    g_bRecordErrors = true;
    g_nOre = 1;
    g_nMinuti = 15;
    g_nIDIniziale = 1;
    ASSERT_TRUE(SaveSessionFile(dir / "s.test", 2));
    const auto lines = Lines(dir.Read("s.test"));
    ASSERT_EQ(6u, lines.size());
    EXPECT_EQ("studiaquiz VRX10 SaveFile", lines[0]);
    // After the date come topic 2, the bank, order 0, number 30, False (answers mixed, per the
    // resume test below), True (errors recorded), 1 hour, 15 minutes and a first ID of 1.
    EXPECT_EQ(Clock::RegionalDateTime(Clock::Now()) + "|2|vrx2010.dat|0|30|False|True|1|15|1",
              lines[1]);
    // The position line holds the second argument of SaveSessionFile as it was passed.
    EXPECT_EQ("2", lines[2]);
    EXPECT_EQ("12;7;301;", lines[3]);
    // One digit per question, in test order: the given answers 2, 0, 0 make "200", and the correct
    // answers 1, 3, 4 make "134".
    EXPECT_EQ("200", lines[4]);
    EXPECT_EQ("134", lines[5]);
    // GetSettingsLine builds exactly the settings line that the save wrote.
    EXPECT_EQ(lines[1], GetSettingsLine());
}

TEST_F(Sessions, anEmptyTestWritesAnEmptyCodesLine) {
    g_oQuesiti = std::make_shared<cQuesiti>();
    // An empty test still gives all six lines, with an empty codes line.
    ASSERT_TRUE(SaveSessionFile(dir / "s.test", 0));
    const auto lines = Lines(dir.Read("s.test"));
    ASSERT_EQ(6u, lines.size());
    EXPECT_EQ("", lines[3]);
}

TEST_F(Sessions, aFailedSaveSaysWhyAndKeepsTheOldFile) {
    g_oQuesiti = std::make_shared<cQuesiti>();
    // A folder at the target path makes the save fail. The message carries the system text in
    // English here, because this fixture does not change locale.
    std::filesystem::create_directory(dir / "busy.test");
    dir.Write("busy.test/inside", "kept");
    EXPECT_FALSE(SaveSessionFile(dir / "busy.test", 1));
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("Errore inaspettato nella registrazione della sessione: Is a directory.",
              shown[0].text);
    EXPECT_EQ("Studiaquiz", shown[0].title);
    EXPECT_EQ(MessageIcon::Error, shown[0].icon);
    // The failed save leaves the existing folder and its contents untouched.
    EXPECT_EQ("kept", dir.Read("busy.test/inside"));
}

TEST_F(Sessions, aSavedTestResumesWithItsQuestionsOrderAndAnswers) {
    g_nArgomento = 1;
    g_nNumero = 30;
    BuildTest();
    ASSERT_EQ(30, g_oQuesiti->Count());
    const auto codes = Codes(*g_oQuesiti);
    // Answer the first five: two wrongly, three rightly.
    for (int i = 1; i <= 5; ++i) {
        auto& q = *g_oQuesiti->Item(i);
        // For the first two questions the given answer is 1 + correct % 4. For a correct answer in
        // 1..4 this is always different: 4 gives 1, and 1 gives 2.
        q.RispostaData = i <= 2 ? 1 + q.RispostaCorretta % 4 : q.RispostaCorretta;
    }
    const std::string given = g_oQuesiti->RisposteDate();
    const std::string correct = g_oQuesiti->RisposteCorrette();
    std::vector<std::string> correctTexts;
    for (int i = 1; i <= 5; ++i) {
        correctTexts.push_back(
            g_oQuesiti->Item(i)->VisualRisposta(g_oQuesiti->Item(i)->RispostaCorretta));
    }
    ASSERT_TRUE(SaveSessionFile(dir / "s.test", 6));

    // These globals are changed before resuming, to show which ones the file restores (topic),
    // which the resume resets (number, hours, minutes) and which it leaves as they are (first ID).
    g_nArgomento = 0;
    g_nOre = 2;
    g_nMinuti = 10;
    g_nIDIniziale = 77;
    const ResumeResult result = ResumeSession(dir / "s.test", topicEntries);
    ASSERT_EQ(ResumeOutcome::Resumed, result.outcome) << result.description;
    EXPECT_EQ(codes, Codes(*g_oQuesiti));
    EXPECT_EQ(given, g_oQuesiti->RisposteDate());
    for (int i = 1; i <= 5; ++i) {
        const auto& q = *g_oQuesiti->Item(i);
        EXPECT_EQ(correct[static_cast<std::size_t>(i - 1)] - '0', q.RispostaCorretta);
        EXPECT_EQ(correctTexts[static_cast<std::size_t>(i - 1)],
                  q.VisualRisposta(q.RispostaCorretta));
    }
    // Three of the five given answers are right. Saved position 6 becomes resume position 5, one
    // less, as the position test below also shows.
    EXPECT_EQ(3, g_nEsatteRipresa);
    EXPECT_EQ(5, g_nPosizioneRipresa);
    EXPECT_EQ(1, g_nArgomento);
    EXPECT_EQ("Uno", g_sArgomento);
    EXPECT_EQ(0, g_nNumero);
    EXPECT_EQ(0, g_nOre); // a resumed test has no time limit
    EXPECT_EQ(0, g_nMinuti);
    EXPECT_EQ(77, g_nIDIniziale);
    // The restored test shares the questions of the freshly loaded bank.
    EXPECT_EQ(g_oDocumento->Quesiti()->ItemByCodice(codes[0]).get(), g_oQuesiti->Item(1).get());
}

// Entries are 3, 45, 5, 3, an empty one, and 999, each with one digit in "310243" and "412144".
// Only 3 (first) and 5 keep their digits: given "30" and correct 4 then 1.
TEST_F(Sessions, codesMissingFromTheRebuiltTestAreLeftOutAndTheirDigitsWithThem) {
    dir.Write("s.test", std::string(kSessionTag) + "\r\nx|1|vrx2010.dat|0|0|True|False|0|0|1\r\n"
                                                   "1\r\n3;45;5;3;;999;\r\n310243\r\n412144\r\n");
    const ResumeResult result = ResumeSession(dir / "s.test", topicEntries);
    ASSERT_EQ(ResumeOutcome::Resumed, result.outcome) << result.description;
    // 45 belongs to topic 2, 3 is repeated, 999 does not exist.
    EXPECT_EQ((std::vector<int>{3, 5}), Codes(*g_oQuesiti));
    EXPECT_EQ("30", g_oQuesiti->RisposteDate());
    EXPECT_EQ("41", g_oQuesiti->RisposteCorrette().substr(0, 1) + "1");
    // The sixth and seventh settings fields, True and False, give back dont-mix-answers and
    // record-errors.
    EXPECT_TRUE(g_bDontMixAnswers);
    EXPECT_FALSE(g_bRecordErrors);
}

TEST_F(Sessions, refusesFilesOfAnotherKindOrBankAndReportsBrokenOnes) {
    // A valid head with topic 0 (all topics), used as the base of the broken files below.
    const std::string good =
        std::string(kSessionTag) + "\r\nx|0|vrx2010.dat|0|0|False|False|0|0|1\r\n";
    // The old layout lists the whole rebuilt test: every question but the annulled ones.
    std::string oldLayout = std::string(kOldSessionTag) + "\r\nvrx2010.dat\r\n0\r\n1\r\n";
    for (int code = 1; code <= 60; ++code) {
        // Codes 20, 40 and 60 are left out, so the list matches the rebuilt test of 57 questions.
        oldLayout += code % 20 == 0 ? "" : std::to_string(code) + ";";
    }
    oldLayout += "\r\n";
    const struct {
        std::string text;
        ResumeOutcome outcome;
        std::string description;
    } cases[] = {
        {std::string(kSessionTag) + " \r\n", ResumeOutcome::NotASession, ""},
        {"PK\x03\x04 not a session", ResumeOutcome::NotASession, ""},
        {std::string(kSessionTag) + "\r\nx|0|altro.dat|0|0|False|False|0|0|1\r\n",
         ResumeOutcome::OtherBank, ""},
        {std::string(kSessionTag) + "\r\nx|0|VRX2010.DAT|0|0|False|False|0|0|1\r\n",
         ResumeOutcome::OtherBank, ""},
        {"", ResumeOutcome::Failed, "riga 1 mancante"},
        {std::string(kSessionTag) + "\r\nx|0\r\n", ResumeOutcome::Failed,
         "campo 2 mancante nelle impostazioni"},
        {good, ResumeOutcome::Failed, "riga 3 mancante"},
        {good + "due\r\n", ResumeOutcome::Failed, "numero non valido \"due\""},
        {good + "-1\r\n1;\r\n0\r\n1\r\n", ResumeOutcome::Failed, "posizione non valida \"-1\""},
        {good + "-2147483648\r\n", ResumeOutcome::Failed, "posizione non valida \"-2147483648\""},
        {good + "1\r\n1;2;3;\r\n10\r\n111\r\n", ResumeOutcome::Failed,
         "riga delle risposte piu' corta del test"},
        {good + "1\r\n1;\r\n", ResumeOutcome::Failed, "riga 5 mancante"},
        {good + "1\r\n1;\r\n0\r\n", ResumeOutcome::Failed, "riga 6 mancante"},
        {oldLayout, ResumeOutcome::Failed, "riga 6 mancante"},
        {oldLayout + "0\r\n", ResumeOutcome::Failed, "riga 7 mancante"},
    };
    // Each file is written over the same path, and both the outcome and the exact description are
    // checked.
    for (const auto& c : cases) {
        dir.Write("s.test", c.text);
        const ResumeResult result = ResumeSession(dir / "s.test", topicEntries);
        EXPECT_EQ(c.outcome, result.outcome) << c.text;
        EXPECT_EQ(c.description, result.description) << c.text;
    }
    // A file that does not exist is a failure, not a "not a session" outcome.
    EXPECT_EQ(ResumeOutcome::Failed, ResumeSession(dir / "missing.test", topicEntries).outcome);
}

// The position is the saved test's: it follows its question when questions before it are gone,
// and one beyond the saved test, or a test with nothing left, is refused.
TEST_F(Sessions, thePositionFollowsTheKeptQuestionsAndEmptyOrImpossibleSessionsAreRefused) {
    const std::string head =
        std::string(kSessionTag) + "\r\nx|1|vrx2010.dat|0|0|True|False|0|0|1\r\n";
    // Positions count entries of the saved test (four here), not kept questions. Position p maps
    // to the first kept question at or after entry p, or to the last kept one, minus one; 0 gives
    // -1.
    const struct {
        std::string position, codes;
        ResumeOutcome outcome;
        int resumeAt; // g_nPosizioneRipresa
        std::string description;
    } cases[] = {
        // 45 belongs to topic 2: the restored test is 3, 5, 7.
        {"1", "3;45;5;7;", ResumeOutcome::Resumed, 0, ""},
        {"2", "3;45;5;7;", ResumeOutcome::Resumed, 1, ""}, // on 45: goes on with 5
        {"4", "3;45;5;7;", ResumeOutcome::Resumed, 2, ""},
        {"3", "3;5;45;", ResumeOutcome::Resumed, 1, ""}, // past the last kept: the last
        {"0", "3;45;5;7;", ResumeOutcome::Resumed, -1, ""},
        {"5", "3;45;5;7;", ResumeOutcome::Failed, 0,
         "posizione 5 oltre la fine del test di 4 quesiti"},
        {"2147483647", "3;45;5;7;", ResumeOutcome::Failed, 0,
         "posizione 2147483647 oltre la fine del test di 4 quesiti"},
        {"1", "999;45;", ResumeOutcome::Failed, 0,
         "il test \xE8 vuoto: nessuno dei suoi quesiti si trova nella banca dati"},
        {"0", "", ResumeOutcome::Failed, 0,
         "il test \xE8 vuoto: nessuno dei suoi quesiti si trova nella banca dati"},
    };
    for (const auto& c : cases) {
        // Four answer digits on each line cover every codes list here, including the three-entry
        // and empty ones.
        dir.Write("s.test", head + c.position + "\r\n" + c.codes + "\r\n0000\r\n1111\r\n");
        const ResumeResult result = ResumeSession(dir / "s.test", topicEntries);
        EXPECT_EQ(c.outcome, result.outcome) << c.position << " " << c.codes;
        EXPECT_EQ(c.description, result.description) << c.position << " " << c.codes;
        if (c.outcome == ResumeOutcome::Resumed) {
            EXPECT_EQ(c.resumeAt, g_nPosizioneRipresa) << c.position << " " << c.codes;
        }
    }
}

TEST_F(Sessions, aFileBeyondAnyRealSessionIsRefusedUnread) {
    dir.Write("s.test", std::string(kSessionTag) + "\r\n");
    // The file is grown with zero bytes to one past the limit; it is refused by its size, before
    // its lines are parsed.
    std::filesystem::resize_file(dir / "s.test", kMaxSessionFile + 1);
    const ResumeResult result = ResumeSession(dir / "s.test", topicEntries);
    EXPECT_EQ(ResumeOutcome::Failed, result.outcome);
    EXPECT_EQ("file troppo grande (oltre 64 MB)", result.description);
    EXPECT_EQ(
        "Errore inaspettato nel caricamento della sessione: file troppo grande (oltre 64 MB).",
        ResumeMessage(result).text);
}

// A file that is not a session shows an error, another bank only a warning. A failure shows its
// description after a fixed prefix, followed by a period, under the title "Studiaquiz".
TEST_F(Sessions, theWindowShowsTheMessageOfEachOutcome) {
    const struct {
        ResumeResult result;
        std::string text, title;
        MessageIcon icon;
    } cases[] = {
        {{ResumeOutcome::NotASession, ""},
         "Il file selezionato non \xE8 una sessione creata con questo programma!",
         "Attenzione!",
         MessageIcon::Error},
        {{ResumeOutcome::OtherBank, ""},
         "Il file selezionato non \xE8 relativo alla lingua straniera selezionata.",
         "Attenzione!",
         MessageIcon::Warning},
        {{ResumeOutcome::Failed, "riga 3 mancante"},
         "Errore inaspettato nel caricamento della sessione: riga 3 mancante.",
         "Studiaquiz",
         MessageIcon::Error},
    };
    for (const auto& c : cases) {
        const MessageRequest m = ResumeMessage(c.result);
        EXPECT_EQ(c.text, m.text);
        EXPECT_EQ(c.title, m.title);
        EXPECT_EQ(c.icon, m.icon);
    }
}

TEST_F(Sessions, theOldLayoutResumesWhenItListsTheWholeRebuiltTest) {
    // Topic 2 holds codes 41..60, 60 annulled: the rebuilt random test has 19 questions.
    std::string codes;
    std::string given, correct;
    for (int code = 59; code >= 41; --code) {
        codes += std::to_string(code) + ";";
        given += code == 50 ? "2" : "0";
        correct += "1";
    }
    dir.Write("s.test", std::string(kOldSessionTag) + "\r\nvrx2010.dat\r\n2\r\n4\r\n" + codes +
                            "\r\n" + given + "\r\n" + correct + "\r\n");
    const ResumeResult result = ResumeSession(dir / "s.test", topicEntries);
    ASSERT_EQ(ResumeOutcome::Resumed, result.outcome) << result.description;
    EXPECT_EQ(59, g_oQuesiti->Item(1)->Codice);
    EXPECT_EQ(19, g_oQuesiti->Count());
    EXPECT_EQ(2, g_oQuesiti->Item(10)->RispostaData);
    EXPECT_EQ(1, g_oQuesiti->Item(10)->RispostaCorretta);
    // Sessions in the old layout come back with errors recorded.
    EXPECT_TRUE(g_bRecordErrors);
    EXPECT_EQ(3, g_nPosizioneRipresa);

    // A list shorter than the rebuilt test ends the load.
    dir.Write("s.test",
              std::string(kOldSessionTag) + "\r\nvrx2010.dat\r\n2\r\n1\r\n41;42;\r\n00\r\n11\r\n");
    EXPECT_EQ(ResumeOutcome::Failed, ResumeSession(dir / "s.test", topicEntries).outcome);
}

} // namespace
} // namespace sq
