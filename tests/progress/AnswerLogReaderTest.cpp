/*
 * Tests the reading of the trainer's answer log and the summaries built from it. ParseLogDateTime
 * and the day-number helpers turn log dates into LogTime values and day counts; ParseAnswerLog
 * then splits the log into tests, each opened by a settings line, and answers, each holding a code
 * and a right flag, counting the lines it skips. SummariseTests, DailyActivity and ProgressByTopic
 * work on that result, together with the bank's topics or the per-question records. The cases run
 * from the text of a single date up to whole logs.
 */
#include "progress/AnswerLogReader.h"

#include "bank/cDocumento.h"
#include "platform/Clock.h"
#include "progress/TestHistory.h"

#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace sq {
namespace {

// Builds a LogTime from its fields, with the time of day defaulting to midnight.
LogTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return {y, mo, d, h, mi, s};
}

// One date text, the regional order to read it in, and the expected result, where nullopt means
// rejected.
struct DateCase {
    const char* text;
    DateOrder order;
    std::optional<LogTime> expected;
};

TEST(LogDate, readsTheRegionalFormsAndRejectsWhatIsNoDate) {
    // These cases read 12 AM as hour 0 and 12 p.m. as hour 12, two-digit years as 20xx, dots as
    // time separators and missing seconds as 0. A year-first date is read whatever the order, and
    // "21/03" is read as day 21 even when the month comes first. Impossible dates, hour 24, 13 PM,
    // month names, unknown suffixes, a date with no time and empty text are rejected.
    const DateCase cases[] = {
        {"21/03/2024 14:05:09", DateOrder::DayMonthYear, At(2024, 3, 21, 14, 5, 9)},
        {"3/21/2024 2:05:09 PM", DateOrder::MonthDayYear, At(2024, 3, 21, 14, 5, 9)},
        {"12/01/2024 12:00:00 AM", DateOrder::MonthDayYear, At(2024, 12, 1, 0, 0, 0)},
        {"12/01/2024 12:30:00 p.m.", DateOrder::MonthDayYear, At(2024, 12, 1, 12, 30, 0)},
        {"01/12/2024 08:00:00", DateOrder::DayMonthYear, At(2024, 12, 1, 8, 0, 0)},
        {"21/03/24 14.05.09", DateOrder::DayMonthYear, At(2024, 3, 21, 14, 5, 9)},
        {"21.03.1999 9:05", DateOrder::DayMonthYear, At(1999, 3, 21, 9, 5, 0)},
        {"2024-03-21 14:05:09", DateOrder::DayMonthYear, At(2024, 3, 21, 14, 5, 9)},
        {"21/03/2024 14:05:09", DateOrder::MonthDayYear, At(2024, 3, 21, 14, 5, 9)},
        {"29/02/2024 10:00:00", DateOrder::DayMonthYear, At(2024, 2, 29, 10, 0, 0)},
        {"29/02/2023 10:00:00", DateOrder::DayMonthYear, std::nullopt},
        {"31/13/2024 10:00:00", DateOrder::DayMonthYear, std::nullopt},
        {"21/03/2024", DateOrder::DayMonthYear, std::nullopt},
        {"21/03/2024 24:00:00", DateOrder::DayMonthYear, std::nullopt},
        {"21/03/2024 13:00:00 PM", DateOrder::DayMonthYear, std::nullopt},
        {"21 mar 2024 10:00:00", DateOrder::DayMonthYear, std::nullopt},
        {"21/03/2024 10:00:00 XM", DateOrder::DayMonthYear, std::nullopt},
        {"", DateOrder::DayMonthYear, std::nullopt},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.expected, ParseLogDateTime(c.text, c.order));
    }
}

TEST(LogDate, dayNumbersAgreeWithTheStandardCalendar) {
    using namespace std::chrono;
    // Steps through every thirteenth day from 1960 to 2099, with 1960 putting negative day numbers
    // in range.
    for (int days = DaysFromCivil(1960, 1, 1); days < DaysFromCivil(2100, 1, 1); days += 13) {
        // sys_days counts from 1970-01-01, so this comparison also pins DaysFromCivil to that
        // epoch.
        const year_month_day ymd{sys_days{std::chrono::days{days}}};
        const LogTime t = CivilFromDays(days);
        ASSERT_EQ(static_cast<int>(ymd.year()), t.year);
        ASSERT_EQ(static_cast<unsigned>(ymd.month()), static_cast<unsigned>(t.month));
        ASSERT_EQ(static_cast<unsigned>(ymd.day()), static_cast<unsigned>(t.day));
        ASSERT_EQ(days, DaysFromCivil(t.year, t.month, t.day));
    }
}

TEST(LogDate, whatTheTrainerWritesReadsBackInTheSameRegionalForm) {
    using namespace std::chrono;
    // Days on both sides of 12, so that a day and month read the wrong way round would show.
    for (const auto instant :
         {sys_days{2024y / 3 / 5} + 9h + 7min + 3s, sys_days{2024y / 11 / 22} + 23h + 59min + 58s,
          sys_days{2031y / 1 / 13} + 12h + 30min + 0s}) {
        // Whatever regional form the machine uses, RegionalDateOrder must read back exactly the
        // local time that was written.
        const std::string text = Clock::RegionalDateTime(instant);
        SCOPED_TRACE(text);
        EXPECT_EQ(LocalLogTime(instant), ParseLogDateTime(text, RegionalDateOrder()));
    }
}

// Tells which codes exist, indexed by code: entry 0 is false, so code 0 is unknown and codes 1 to
// 5 are known.
std::vector<bool> Codes1To5() {
    return {false, true, true, true, true, true};
}

// One whole log with the tests, answers and skipped-line counts it must give.
struct LogCase {
    const char* name;
    std::string log;
    DateOrder order;
    std::vector<std::pair<int, int>> tests; // answered, right; in log order
    int answers;                            // all answers kept, those outside tests included
    int malformed;
    int unknown;
};

TEST(AnswerLogReader, readsTestsAndTheirAnswersAndCountsWhatItSkips) {
    // The tail of a settings line, appended after "DOM:" and a date to open a test.
    const std::string settings = "|0|vrx2010.dat|0|30|False|True|0|0|1\r\n";
    // The cases show that a right flag other than 0 or 1 counts as malformed while blank lines are
    // not counted, and that codes not marked as existing are counted as unknown. Answers before
    // the first test, or after a settings line that cannot be read, are kept but belong to no
    // test.
    const LogCase cases[] = {
        {"a test with answers, one without",
         "DOM:21/03/2024 14:05:09" + settings + "DOM:21/03/2024 14:05:30|3|1\r\n" +
             "DOM:21/03/2024 14:06:01|4|0\r\nDOM:21/03/2024 14:06:40|5|1\r\n" +
             "DOM:22/03/2024 09:00:00" + settings,
         DateOrder::DayMonthYear,
         {{3, 2}, {0, 0}},
         3,
         0,
         0},
        {"malformed lines are skipped, the test goes on",
         "DOM:21/03/2024 14:05:09" + settings + "DOM:21/03/2024 14:05:30|3|2\r\n" +
             "garbage\r\nDOM:\r\nDOM:21/03/2024 14:05:31|x|1\r\nDOM:a|b\r\n" +
             "DOM:32/03/2024 14:05:32|3|1\r\n\r\nDOM:21/03/2024 14:05:33|2|1\r\n",
         DateOrder::DayMonthYear,
         {{1, 1}},
         1,
         6,
         0},
        {"an unknown code is counted, not credited",
         "DOM:21/03/2024 14:05:09" + settings + "DOM:21/03/2024 14:05:30|6|1\r\n" +
             "DOM:21/03/2024 14:05:31|0|1\r\nDOM:21/03/2024 14:05:32|1|0\r\n",
         DateOrder::DayMonthYear,
         {{1, 0}},
         1,
         0,
         2},
        {"the other regional form, bare LF",
         "DOM:3/21/2024 2:05:09 PM" + std::string(settings, 0, settings.size() - 2) +
             "\nDOM:3/21/2024 2:05:30 PM|2|1\nDOM:3/21/2024 2:06:30 PM|2|1",
         DateOrder::MonthDayYear,
         {{2, 2}},
         2,
         0,
         0},
        {"answers before any test, and after an unreadable settings line, stay outside",
         "DOM:21/03/2024 14:05:00|1|1\r\nDOM:21/03/2024 14:05:09" + settings +
             "DOM:21/03/2024 14:05:10|1|1\r\nDOM:99/99/2024 14:05:09" + settings +
             "DOM:21/03/2024 14:06:00|2|0\r\n",
         DateOrder::DayMonthYear,
         {{1, 1}},
         3,
         1,
         0},
        {"an empty log", "", DateOrder::DayMonthYear, {}, 0, 0, 0},
    };
    for (const LogCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Codes1To5 decides which answer codes are known.
        const AnswerLogContents log = ParseAnswerLog(c.log, c.order, Codes1To5());
        std::vector<std::pair<int, int>> tests;
        for (const LoggedTest& t : log.tests) {
            tests.emplace_back(t.answered, t.right);
            // A test's answers are the ones listed for it.
            for (int i = 0; i < t.answered; ++i) {
                // A test's answers lie together in log.answers, starting at firstAnswer, and each
                // one points back to the index of its test.
                EXPECT_EQ(static_cast<int>(&t - log.tests.data()),
                          log.answers[t.firstAnswer + static_cast<std::size_t>(i)].test);
            }
        }
        EXPECT_EQ(c.tests, tests);
        EXPECT_EQ(c.answers, static_cast<int>(log.answers.size()));
        EXPECT_EQ(c.malformed, log.malformedLines);
        EXPECT_EQ(c.unknown, log.unknownCodes);
    }
}

TEST(AnswerLogReader, keepsTheSettingsAndTheAnswerDetails) {
    // The settings fields are read in the order topic, file, order, count; the answer keeps its
    // time, code and right flag.
    const auto log = ParseAnswerLog("DOM:21/03/2024 14:05:09|2|vrx2010.dat|5|200|True|False|3|30|"
                                    "1\r\nDOM:21/03/2024 14:05:30|4|0\r\n",
                                    DateOrder::DayMonthYear, Codes1To5());
    ASSERT_EQ(1u, log.tests.size());
    EXPECT_EQ(At(2024, 3, 21, 14, 5, 9), log.tests[0].when);
    EXPECT_EQ(2, log.tests[0].argomento);
    EXPECT_EQ(5, log.tests[0].ordine);
    EXPECT_EQ(200, log.tests[0].numero);
    EXPECT_EQ("vrx2010.dat", log.tests[0].fileArea);
    ASSERT_EQ(1u, log.answers.size());
    EXPECT_EQ(At(2024, 3, 21, 14, 5, 30), log.answers[0].when);
    EXPECT_EQ(4, log.answers[0].codice);
    EXPECT_FALSE(log.answers[0].right);
}

TEST(AnswerLogReader, creditsAnswersToTheCodesTheQuestionsHaveNow) {
    std::vector<LogTime> seen;
    // The callback gets each answer's code and time and returns the code to credit; 0 means the
    // question is gone.
    const auto log = ParseAnswerLog(
        "DOM:21/03/2024 14:05:09|0|vrx2010.dat|0|30|False|True|0|0|1\r\n"
        "DOM:21/03/2024 14:05:30|1|1\r\nDOM:21/03/2024 14:05:31|2|1\r\n",
        DateOrder::DayMonthYear, Codes1To5(), [&seen](std::int32_t code, const LogTime& when) {
            seen.push_back(when);
            return code == 1 ? 3 : 0; // 1 moved to 3; 2 gone
        });
    ASSERT_EQ(1u, log.answers.size());
    EXPECT_EQ(3, log.answers[0].codice);
    // An answer whose question is gone is dropped and counted as unknown, and its test counts only
    // the answers kept.
    EXPECT_EQ(1, log.unknownCodes);
    EXPECT_EQ(1, log.tests[0].answered);
    EXPECT_EQ((std::vector<LogTime>{At(2024, 3, 21, 14, 5, 30), At(2024, 3, 21, 14, 5, 31)}), seen);
}

TEST(LogDate, aLocalTimeAndItsInstantGoBothWays) {
    using namespace std::chrono;
    for (const auto instant : {sys_days{2024y / 3 / 5} + 9h + 7min + 3s + 0s,
                               sys_days{2024y / 7 / 22} + 23h + 59min + 58s}) {
        EXPECT_EQ(instant, LocalInstant(LocalLogTime(instant)));
    }
}

TEST(TestHistory, summariesComeNewestFirstWithNamesPercentAndScore) {
    cDocumento bank;
    bank.LoadFromBuffer("AM:Storia\r\nAM:Geografia\r\n");
    const auto log =
        ParseAnswerLog("DOM:20/03/2024 10:00:00|2|vrx2010.dat|1|30|False|True|0|0|1\r\n"
                       "DOM:20/03/2024 10:00:10|1|1\r\nDOM:20/03/2024 10:00:20|2|0\r\n"
                       "DOM:20/03/2024 10:00:30|3|1\r\nDOM:20/03/2024 10:00:40|4|1\r\n"
                       "DOM:21/03/2024 10:00:00|7|vrx2010.dat|9|30|False|True|0|0|1\r\n"
                       "DOM:22/03/2024 10:00:00|2|vrx2010.dat|5|200|False|True|3|30|1\r\n",
                       DateOrder::DayMonthYear, Codes1To5());
    // The last argument is the penalty per wrong answer.
    const auto rows = SummariseTests(log, *bank.Argomenti(), 0.25);
    ASSERT_EQ(3u, rows.size());
    // The newest test comes first; order 5 marks an exam, which is shown for all topics whatever
    // topic was logged.
    EXPECT_EQ("Tutti gli argomenti", rows[0].argomento); // the exam ignores the topic
    EXPECT_EQ("SIMULAZIONE ESAME", rows[0].ordine);
    EXPECT_EQ(0, rows[0].answered);
    EXPECT_EQ(0.0, rows[0].percent);
    // A topic number the bank does not have, and an order with no name, are shown as their
    // numbers.
    EXPECT_EQ("Argomento 7", rows[1].argomento);
    EXPECT_EQ("9", rows[1].ordine);
    EXPECT_EQ("Geografia", rows[2].argomento);
    EXPECT_EQ("Prima le risposte errate", rows[2].ordine);
    EXPECT_EQ(4, rows[2].answered);
    EXPECT_EQ(3, rows[2].right);
    EXPECT_EQ(1, rows[2].wrong);
    // 3 right out of 4 answered gives 75 percent.
    EXPECT_DOUBLE_EQ(75.0, rows[2].percent);
    // Score is right minus penalty times wrong: 3 - 0.25 * 1 = 2.75, and with a penalty of 1.0 it
    // is 3 - 1 = 2.
    EXPECT_DOUBLE_EQ(2.75, rows[2].score);
    EXPECT_DOUBLE_EQ(2.0, SummariseTests(log, *bank.Argomenti(), 1.0)[2].score);
}

TEST(TestHistory, dailyActivityCoversTheWindowUpToToday) {
    const auto log = ParseAnswerLog("DOM:01/03/2024 10:00:00|1|1\r\n" // before the window
                                    "DOM:02/03/2024 10:00:00|1|1\r\n" // first day
                                    "DOM:02/03/2024 23:59:59|2|0\r\n"
                                    "DOM:04/03/2024 00:00:00|3|1\r\n"  // today
                                    "DOM:05/03/2024 08:00:00|3|1\r\n", // after today
                                    DateOrder::DayMonthYear, Codes1To5());
    // A window of 3 days ending on 4 March covers 2, 3 and 4 March; the log has no settings line,
    // so these answers belong to no test and still count.
    const auto days = DailyActivity(log, DaysFromCivil(2024, 3, 4), 3);
    ASSERT_EQ(3u, days.size());
    // Days come oldest first; 23:59:59 still counts for 2 March and a day with no answers keeps
    // its zeros.
    EXPECT_EQ(DaysFromCivil(2024, 3, 2), days[0].day);
    EXPECT_EQ(2, days[0].answered);
    EXPECT_EQ(1, days[0].right);
    EXPECT_EQ(0, days[1].answered);
    EXPECT_EQ(1, days[2].answered);
    EXPECT_EQ(1, days[2].right);
}

TEST(TestHistory, topicProgressCountsSeenQuestionsAndLeavesOutTheAnnulled) {
    cDocumento bank;
    bank.LoadFromBuffer("AM:Storia\r\nAM:Geografia\r\n"
                        "QI:1,1,1,1\r\nQD:a\r\nR1:x\r\nR2:y\r\nR3:z\r\nR4:w\r\n"
                        "QI:2,1,2,1\r\nQD:b\r\nR1:x\r\nR2:y\r\nR3:z\r\nR4:w\r\n"
                        "QI:3,1,9,1\r\nQD:c\r\nR1:x\r\nR2:y\r\nR3:z\r\nR4:w\r\n"
                        "QI:4,2,1,1\r\nQD:d\r\nR1:x\r\nR2:y\r\nR3:z\r\nR4:w\r\n");
    ASSERT_EQ(4, bank.Quesiti()->Count());
    // Records are indexed by question code, so four entries cover codes 0 to 3 and code 4 falls
    // outside them.
    std::vector<cRecordSpec> records(4); // code 4 has no record: zeros
    records[1] = {3, 0, 2, 1, 2};
    records[3] = {5, 0, 5, 0, 0}; // annulled: not counted
    // Storia counts codes 1 and 2 once code 3 is annulled; only code 2 has been seen, and it gives
    // 3 answers with 2 right.
    const auto topics = ProgressByTopic(bank, records);
    ASSERT_EQ(2u, topics.size());
    EXPECT_EQ("Storia", topics[0].argomento);
    EXPECT_EQ(2, topics[0].questions);
    EXPECT_EQ(1, topics[0].seen);
    EXPECT_EQ(2, topics[0].right);
    EXPECT_EQ(3, topics[0].answered);
    EXPECT_EQ(1, topics[1].questions);
    EXPECT_EQ(0, topics[1].seen);
}

} // namespace
} // namespace sq
