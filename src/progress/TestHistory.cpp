/*
 * Turns the answer log and the bank's statistics into the figures the progress window shows. It
 * produces one summary per logged test, newest first, scored with the given penalty, and answered
 * and right counts for each day of a window ending today. It also gives, per topic, how many
 * questions count, how many were shown and how they were answered. The functions only read their
 * inputs, share no state and each return a new vector; SummariseTests names each test's order mode
 * through OrderModeName.
 */
#include "progress/TestHistory.h"

#include <algorithm>
#include <array>

namespace sq {

// Unanswered questions never reach this; with 30 right, 10 wrong and penalty 0.25 the score is 30
// - 2.5 = 27.5.
double ExamScore(std::int32_t right, std::int32_t wrong, double penalty) {
    return right - penalty * wrong;
}

std::string OrderModeName(std::int32_t ordine) {
    // A mode's value is its position in this array, so value 5 is the exam simulation, the same
    // value SummariseTests tests for.
    static constexpr std::array<const char*, 6> names = {"Casuale",
                                                         "Prima le risposte errate",
                                                         "Prima i quesiti meno proposti",
                                                         "Originale come da gazzetta",
                                                         "Solo le risposte errate",
                                                         "SIMULAZIONE ESAME"};
    // Negative or too large values fall through to their number as text, so 7 gives "7".
    if (ordine >= 0 && ordine < static_cast<std::int32_t>(names.size())) {
        return names[static_cast<std::size_t>(ordine)];
    }
    return std::to_string(ordine);
}

std::vector<TestSummary> SummariseTests(const AnswerLogContents& log, const cArgomenti& topics,
                                        double penalty) {
    std::vector<TestSummary> out;
    out.reserve(log.tests.size());
    // Walking the log backwards turns its order round.
    for (auto it = log.tests.rbegin(); it != log.tests.rend(); ++it) {
        TestSummary s;
        s.when = it->when;
        // A topic of 0 or below, or order mode 5, is shown as all topics whatever topic the record
        // holds.
        if (it->argomento <= 0 || it->ordine == 5) {
            s.argomento = "Tutti gli argomenti";
        } else if (const auto topic = topics.SafeItem(it->argomento)) {
            s.argomento = topic->Descrizione;
        } else {
            s.argomento = "Argomento " + std::to_string(it->argomento);
        }
        s.ordine = OrderModeName(it->ordine);
        s.answered = it->answered;
        s.right = it->right;
        // Only answered and right are logged, so every answered question that isn't right counts
        // as wrong.
        s.wrong = it->answered - it->right;
        // A test with no answers gets 0 rather than a division by zero.
        s.percent = s.answered > 0 ? 100.0 * s.right / s.answered : 0.0;
        s.score = ExamScore(s.right, s.wrong, penalty);
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<DayActivity> DailyActivity(const AnswerLogContents& log, std::int32_t today,
                                       std::int32_t days) {
    // A negative `days` gives an empty vector; with today 1000 and days 90 the entries run from
    // day 911 to 1000.
    std::vector<DayActivity> out(static_cast<std::size_t>(std::max(days, 0)));
    const std::int32_t first = today - days + 1;
    for (std::int32_t i = 0; i < days; ++i) {
        out[static_cast<std::size_t>(i)].day = first + i;
    }
    for (const LoggedAnswer& a : log.answers) {
        const std::int32_t day = a.when.DayNumber();
        // This check also keeps day - first within 0..days-1 for the index below; when days is 0
        // or less, first is past today and every answer is skipped.
        if (day < first || day > today) {
            continue;
        }
        DayActivity& d = out[static_cast<std::size_t>(day - first)];
        ++d.answered;
        d.right += a.right ? 1 : 0;
    }
    return out;
}

std::vector<TopicProgress> ProgressByTopic(const cDocumento& bank,
                                           const std::vector<cRecordSpec>& records) {
    std::vector<TopicProgress> out;
    // Entries follow the bank's topic order, and the lookup below takes code t to entry t - 1, so
    // topic codes are expected to run from 1 in that order.
    for (const auto& topic : *bank.Argomenti()) {
        out.push_back({topic->Descrizione, 0, 0, 0, 0});
    }
    for (const auto& q : *bank.Quesiti()) {
        // Annulled questions and questions without a topic are left out of every count.
        if (q->Difficolta == cQuesito::kAnnullato || !q->Argomento()) {
            continue;
        }
        const std::int32_t t = q->Argomento()->Codice;
        // Codes outside 1..number of topics have no entry and are skipped.
        if (t < 1 || t > static_cast<std::int32_t>(out.size())) {
            continue;
        }
        TopicProgress& p = out[static_cast<std::size_t>(t - 1)];
        const cRecordSpec r = q->Codice >= 0 && static_cast<std::size_t>(q->Codice) < records.size()
                                  ? records[static_cast<std::size_t>(q->Codice)]
                                  : cRecordSpec{};
        ++p.questions;
        // A question adds at most 1 to seen however often it was shown, but all its right and
        // wrong answers, so one answered five times adds 5 to answered.
        p.seen += r.nVisualizzate > 0 ? 1 : 0;
        p.right += r.nEsatte;
        p.answered += r.nEsatte + r.nSbagliate;
    }
    return out;
}

} // namespace sq
