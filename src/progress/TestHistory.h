// What the candidate has done, as the progress window shows it: one summary per test of the
// log, the answers and the share right per day, and per topic how much of the bank has been
// seen and how much of it is answered right.
#pragma once

#include "bank/cDocumento.h"
#include "progress/AnswerLogReader.h"
#include "stats/cRecordBase.h"

#include <string>
#include <vector>

namespace sq {

// The scoring rule of the competition: right +1, unanswered 0, wrong -penalty.
double ExamScore(std::int32_t right, std::int32_t wrong, double penalty);

struct TestSummary {
    LogTime when;
    std::string argomento; // the topic's name, "Tutti gli argomenti", or "Argomento n"
    std::string ordine;    // the order mode as the setup window lists it
    std::int32_t answered = 0;
    std::int32_t right = 0;
    std::int32_t wrong = 0;
    double percent = 0; // right of answered, 0 when none answered
    double score = 0;
};

// Newest first (the log's order reversed, so that tests of the same second stay in order).
std::vector<TestSummary> SummariseTests(const AnswerLogContents& log, const cArgomenti& topics,
                                        double penalty);

// The order mode's entry in the setup window's list; other values as their number.
std::string OrderModeName(std::int32_t ordine);

struct DayActivity {
    std::int32_t day = 0; // DayNumber
    std::int32_t answered = 0;
    std::int32_t right = 0;
};

// One entry for each of the `days` days up to and including `today`, oldest first, days
// without answers included; answers dated after `today` are left out.
std::vector<DayActivity> DailyActivity(const AnswerLogContents& log, std::int32_t today,
                                       std::int32_t days);

struct TopicProgress {
    std::string argomento;
    std::int32_t questions = 0; // not annulled
    std::int32_t seen = 0;      // shown at least once
    std::int32_t right = 0;     // right answers, from the statistics
    std::int32_t answered = 0;  // right and wrong answers, from the statistics
};

// From the statistics records (indexed by code; a missing record reads as zeros).
std::vector<TopicProgress> ProgressByTopic(const cDocumento& bank,
                                           const std::vector<cRecordSpec>& records);

} // namespace sq
