/*
 * Drives TestRun, the engine behind the test window, through scripted answer sequences and checks
 * what each one leaves behind: the positions shown, the score line, the per-question records in a
 * fresh statistics file and the answer lines of the log. Each table case builds three questions,
 * may restore earlier answers and a saved position, and then replays its steps, asking for the
 * next question after every answer or put-off. Separate tests cover the completion text, a
 * statistics file that cannot be read, and how CountDown borrows.
 */
#include "runner/TestRun.h"

#include "TrainerFixture.h"
#include "bank/cQuesiti.h"

#include <memory>
#include <sstream>

namespace sq {
namespace {

// A test of three questions (codes 1..3, answer A right) driven as the test window drives it:
// the first unanswered question at the start, then, for a resumed test, the saved position;
// after an answer or a put-off the next unanswered question.
struct RunCase {
    const char* name;
    const char* answered; // answers restored from a session, one letter or '-' per question
    int resumeAt;         // 0-based saved position, -1 for a new test
    int resumedRight;     // right answers saved with the session
    const char* steps;    // a..e answer, '>' put off, 'm' toggle the mark
    const char* shown;    // positions shown, in order; "end" when the test completed
    const char* score;    // the score line at the end
    // Codes 1..3 in order, joined by spaces; for example 1/0/1/2 is one view, no right answer, one
    // wrong answer and a mark value of 2, which is what a wrong answer leaves.
    const char* records;  // per code: views/right/wrong/mark
    const char* log;      // per answer line: code|right
};

// A trace of the put-off case: question 1 shows and is put off, 2 and 3 are answered, then 1 comes
// back with a second view and is answered. That gives shown "1 2 3 1 end", views 2 on code 1, and
// log lines in the order 2, 3, 1.
const RunCase kRunCases[] = {
    {"allRight", "---", -1, 0, "aaa", "1 2 3 end", "Risposte esatte: 3 su 2  (150%)",
     "1/1/0/0 1/1/0/0 1/1/0/0", "1|1 2|1 3|1"},
    {"aWrongAnswerMarksTheQuestion", "---", -1, 0, "aba", "1 2 3 end",
     "Risposte esatte: 2 su 2  (100%)", "1/1/0/0 1/0/1/2 1/1/0/0", "1|1 2|0 3|1"},
    {"aPutOffQuestionComesBackAfterTheLastWithAnotherView", "---", -1, 0, ">aaa", "1 2 3 1 end",
     "Risposte esatte: 3 su 3  (100%)", "2/1/0/0 1/1/0/0 1/1/0/0", "2|1 3|1 1|1"},
    {"theScoreCountsAPutOffQuestionOnceMovedPast", "---", -1, 0, ">b", "1 2 3",
     "Risposte esatte: 0 su 2  (0%)", "1/0/0/0 1/0/1/2 1/0/0/0", "2|0"},
    {"theMarkTogglesAndAWrongAnswerSetsARemovedMarkAgain", "---", -1, 0, "mmbm", "1 2",
     "Risposte esatte: 0 su 1  (0%)", "1/0/1/2 1/0/0/2 0/0/0/0", "1|0"},
    {"aRightAnswerLeavesTheMark", "---", -1, 0, "ma", "1 2", "Risposte esatte: 1 su 1  (100%)",
     "1/1/0/2 1/0/0/0 0/0/0/0", "1|1"},
    {"aResumedTestShowsTheFirstUnansweredThenTheSavedOneUncounted", "a--", 2, 1, "aa", "2 3 2 end",
     "Risposte esatte: 3 su 3  (100%)", "0/0/0/0 2/1/0/0 0/1/0/0", "3|1 2|1"},
    {"noAnswerYetGivesNoPercentage", "---", -1, 0, "", "1", "Risposte esatte: 0 su 0",
     "1/0/0/0 0/0/0/0 0/0/0/0", ""},
};

// gtest calls this to print a parameter in failure messages, so a failing case shows only its name
// and not its raw fields.
void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

class TestRunTable : public test::TrainerFixture, public ::testing::WithParamInterface<RunCase> {};

// Reads back the records of codes 1..count, one view/right/wrong/mark group per code, in the same
// form as RunCase::records.
std::string Records(cRecordBase& file, int count) {
    std::ostringstream out;
    for (int code = 1; code <= count; ++code) {
        // Codes start at 1, matching the codes the tests give to cQuesiti::Add.
        const cRecordSpec r = file.ReadRecord(code);
        out << (code > 1 ? " " : "") << r.nVisualizzate << "/" << r.nEsatte << "/" << r.nSbagliate
            << "/" << r.bnUltimoEsito;
    }
    return out.str();
}

// "code|right" of every log line; the date before them is the regional form's.
std::string LogAnswers(const std::string& log) {
    std::string answers;
    std::istringstream lines(log);
    // Each kept part runs from just after the first '|' and leaves out the line's last character.
    // For "D|2|1" plus one trailing character, bar is 1 and substr(2, 3) gives "2|1".
    for (std::string line; std::getline(lines, line);) {
        const auto bar = line.find('|');
        answers += (answers.empty() ? "" : " ") + line.substr(bar + 1, line.size() - bar - 2);
    }
    return answers;
}

TEST_P(TestRunTable, leavesItsRecordsAndLogLines) {
    const RunCase& c = GetParam();
    // Every question gets RispostaCorretta 1, so answer A is always the right one.
    auto test = std::make_shared<cQuesiti>();
    for (int code = 1; code <= 3; ++code) {
        const QuesitoPtr q = test->Add(code);
        q->RispostaCorretta = 1;
        const char given = c.answered[code - 1];
        // RispostaData is 1-based with 0 for unanswered, so 'a' gives 1 and '-' gives 0. Rispondi
        // below takes a 0-based index instead, so 'a' gives 0.
        q->RispostaData = given == '-' ? 0 : given - 'a' + 1;
    }
    auto records = std::make_shared<cRecordBase>();
    // Each run starts from a newly created, empty statistics file, so every record the case
    // expects comes from this run alone.
    ASSERT_TRUE(records->CreateNew(dir / "vrx2010.dat.rec"));

    TestRun run(test, records);
    std::string shown;
    // Records each position the run reports, or "end" once ProssimoQuesito finds nothing left, and
    // passes the result through so that the loop stops at the end of the test.
    auto next = [&](bool found) {
        shown += (shown.empty() ? "" : " ") + (found ? std::to_string(run.Posizione()) : "end");
        return found;
    };
    // The first call shows the first unanswered question. Only after that does a resumed test jump
    // to its saved position.
    bool going = next(run.ProssimoQuesito(false));
    // A trace of the resumed case "a--" with resumeAt 2: the first unanswered question is position
    // 2, then Riprendi(2, 1) shows position 3. The next two answers bring back 2 and then the end.
    // Code 3 keeps 0 views because the jump does not count a view.
    if (going && c.resumeAt != -1) {
        going = next(run.Riprendi(c.resumeAt, c.resumedRight));
    }
    for (const char* step = c.steps; *step && going; ++step) {
        // A mark toggle does not move on, so it skips the call for the next question.
        if (*step == 'm') {
            run.ToggleMark();
            continue;
        }
        // '>' moves on without answering, which is how a question is put off.
        if (*step != '>') {
            run.Rispondi(*step - 'a');
        }
        going = next(run.ProssimoQuesito(false));
    }

    EXPECT_EQ(c.shown, shown);
    EXPECT_EQ(c.score, run.ScoreLine());
    EXPECT_EQ(c.records, Records(*records, 3));
    // A run that never logs an answer may leave no log file at all; that counts as an empty log,
    // as the case without answers expects.
    EXPECT_EQ(c.log,
              LogAnswers(std::filesystem::exists(dir / "vrx2010.log") ? dir.Read("vrx2010.log")
                                                                      : std::string()));
    // An empty string means every read and write of the statistics file worked during the run.
    EXPECT_EQ("", run.TakeStatsFailure());
}

INSTANTIATE_TEST_SUITE_P(AnswerSequences, TestRunTable, ::testing::ValuesIn(kRunCases),
                         [](const auto& info) { return std::string(info.param.name); });

using TestRunRules = test::TrainerFixture;

TEST_F(TestRunRules, theCompletionTextGivesTheWholePercentOfTheTestSize) {
    auto test = std::make_shared<cQuesiti>();
    for (int code = 1; code <= 3; ++code) {
        test->Add(code)->RispostaCorretta = 2;
    }
    // With no record file, the run still keeps the score; this test reads only the completion
    // text.
    TestRun run(test, nullptr);
    for (const int answer : {1, 0, 1}) { // B right, A wrong, B right
        ASSERT_TRUE(run.ProssimoQuesito(false));
        run.Rispondi(answer);
    }
    // After the third answer no question is left, so the test is complete.
    EXPECT_FALSE(run.ProssimoQuesito(false));
    // Two of three right is 200/3 = 66.67, which the text shows as 66%, so the percentage is cut,
    // not rounded, and taken over all three questions.
    EXPECT_EQ("  TEST COMPLETATO!\r\n\r\nSono stati indovinati 2 quesiti, pari al 66% delle 3 "
              "domande totali.",
              run.CompletionText());
}

TEST_F(TestRunRules, anUnusableStatisticsFileIsReportedOnceAndTheAnswersStillCount) {
    auto test = std::make_shared<cQuesiti>();
    test->Add(1)->RispostaCorretta = 1;
    test->Add(2)->RispostaCorretta = 1;
    // A record base that was never opened, so reading the shown question's statistics fails.
    TestRun run(test, std::make_shared<cRecordBase>()); // never opened
    ASSERT_TRUE(run.ProssimoQuesito(false));
    const std::string failure = run.TakeStatsFailure();
    // The failure text must start with this prefix; rfind(..., 0) returns 0 only for a match at
    // the start.
    EXPECT_EQ(0u, failure.rfind("Impossibile leggere le statistiche dei quesiti: ", 0)) << failure;
    // When the read fails, the shown record falls back to a default-constructed cRecordSpec.
    EXPECT_EQ(cRecordSpec{}, run.RecordMostrato());
    EXPECT_TRUE(run.Rispondi(0));
    ASSERT_TRUE(run.ProssimoQuesito(false));
    // The second question raises no new report, even though the file is still unusable.
    EXPECT_EQ("", run.TakeStatsFailure());
    EXPECT_EQ(1, run.EsatteTest());
    // The answer still reaches the log despite the failed statistics file.
    EXPECT_EQ("1|1", LogAnswers(dir.Read("vrx2010.log")));
}

TEST(CountDown, borrowsFromMinutesAndHoursAndStopsAtZero) {
    struct Case {
        int ore, minuti, ticks;
        const char* text;
        bool scaduto;
    };
    // Each tick removes one second. For example, 1:00:00 after one tick becomes 00:59:59,
    // borrowing from both hours and minutes, and 2:05:00 after 3600 ticks loses exactly one hour.
    for (const Case& c :
         {Case{0, 1, 0, "00:01:00", false}, Case{0, 1, 1, "00:00:59", false},
          Case{0, 1, 60, "00:00:00", true}, Case{1, 0, 1, "00:59:59", false},
          Case{2, 5, 3600, "01:05:00", false}, Case{1, 0, 3600, "00:00:00", true}}) {
        CountDown countDown(c.ore, c.minuti);
        for (int i = 0; i < c.ticks; ++i) {
            countDown.Tick();
        }
        EXPECT_EQ(c.text, countDown.Text()) << c.ore << ":" << c.minuti << " +" << c.ticks;
        EXPECT_EQ(c.scaduto, countDown.Scaduto()) << c.ore << ":" << c.minuti << " +" << c.ticks;
    }
}

} // namespace
} // namespace sq
