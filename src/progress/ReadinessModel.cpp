/*
 * Computes each question's chance of a right answer from the statistics and the answer log.
 * PriorMeans pools right and wrong counts by difficulty into prior means. EstimateReadiness then
 * weights dated log answers by age against the per-code counts and blends the result with the
 * prior. Only questions that are not annulled and have a topic enter the means and the output.
 */
#include "progress/ReadinessModel.h"

#include <algorithm>
#include <cmath>

namespace sq {

namespace {

std::size_t DifficultyIndex(std::int32_t difficolta) {
    return difficolta >= 1 && difficolta <= 3 ? static_cast<std::size_t>(difficolta - 1) : 1;
}

cRecordSpec RecordOf(const std::vector<cRecordSpec>& records, std::int32_t codice) {
    return codice >= 0 && static_cast<std::size_t>(codice) < records.size()
               ? records[static_cast<std::size_t>(codice)]
               : cRecordSpec{};
}

bool Counts(const cQuesito& q) {
    return q.Difficolta != cQuesito::kAnnullato && q.Argomento();
}

} // namespace

std::array<double, 3> PriorMeans(const cQuesiti& questions, const std::vector<cRecordSpec>& records,
                                 const ReadinessSettings& settings) {
    std::array<double, 3> right{};
    std::array<double, 3> answered{};
    for (const auto& q : questions) {
        if (!Counts(*q)) {
            continue;
        }
        const cRecordSpec r = RecordOf(records, q->Codice);
        const std::size_t d = DifficultyIndex(q->Difficolta);
        right[d] += std::max(r.nEsatte, 0);
        answered[d] += std::max(r.nEsatte, 0) + std::max(r.nSbagliate, 0);
    }
    std::array<double, 3> means{};
    for (std::size_t d = 0; d < 3; ++d) {
        // Example: 20 right of 40 at difficulty 2 gives (20 + 0.6 * 10) / (40 + 10) = 0.52; with
        // no answers the mean is the base rate, 0.6.
        means[d] = (right[d] + settings.baseRate[d] * settings.baseStrength) /
                   (answered[d] + settings.baseStrength);
    }
    return means;
}

std::vector<QuestionReadiness> EstimateReadiness(const cQuesiti& questions,
                                                 const std::vector<cRecordSpec>& records,
                                                 const std::vector<LoggedAnswer>& answers,
                                                 const LogTime& now,
                                                 const ReadinessSettings& settings) {
    const std::array<double, 3> means = PriorMeans(questions, records, settings);

    std::int32_t maxCode = 0;
    for (const auto& q : questions) {
        maxCode = std::max(maxCode, q->Codice);
    }
    const auto size = static_cast<std::size_t>(maxCode) + 1;
    // What the statistics still hold undated, per code, and the dated evidence so far.
    std::vector<std::int32_t> rightLeft(size, 0);
    std::vector<std::int32_t> wrongLeft(size, 0);
    std::vector<double> rightWeight(size, 0.0);
    std::vector<double> wrongWeight(size, 0.0);
    for (const auto& q : questions) {
        if (q->Codice >= 0) {
            const cRecordSpec r = RecordOf(records, q->Codice);
            rightLeft[static_cast<std::size_t>(q->Codice)] = std::max(r.nEsatte, 0);
            wrongLeft[static_cast<std::size_t>(q->Codice)] = std::max(r.nSbagliate, 0);
        }
    }

    const std::int64_t nowSeconds = now.Seconds();
    // Natural log of one half over the half-life, so exp(decay * age) is 0.5^(age / half-life):
    // with the default 30 days, an answer 30 days old weighs 0.5, 60 days 0.25.
    const double decayPerSecond = std::log(0.5) / (settings.halfLifeDays * 86400.0);
    // Newest first, so when the log holds more answers of a kind than the statistics count, the
    // oldest are the ones dropped.
    for (auto it = answers.rbegin(); it != answers.rend(); ++it) {
        if (it->codice < 0 || static_cast<std::size_t>(it->codice) >= size) {
            continue;
        }
        const auto c = static_cast<std::size_t>(it->codice);
        std::int32_t& left = it->right ? rightLeft[c] : wrongLeft[c];
        if (left == 0) {
            continue; // from before the statistics were reset
        }
        --left;
        const auto age =
            static_cast<double>(std::max<std::int64_t>(nowSeconds - it->when.Seconds(), 0));
        (it->right ? rightWeight[c] : wrongWeight[c]) += std::exp(decayPerSecond * age);
    }

    std::vector<QuestionReadiness> out;
    out.reserve(static_cast<std::size_t>(questions.Count()));
    for (const auto& q : questions) {
        if (!Counts(*q) || q->Codice < 0) {
            continue;
        }
        const auto c = static_cast<std::size_t>(q->Codice);
        const double m = means[DifficultyIndex(q->Difficolta)];
        // What the log did not date stays in rightLeft and wrongLeft and counts at undatedWeight
        // each.
        const double r = rightWeight[c] + settings.undatedWeight * rightLeft[c];
        double w = wrongWeight[c] + settings.undatedWeight * wrongLeft[c];
        if (RecordOf(records, q->Codice).bnUltimoEsito == cRecordSpec::kMarcataErrata) {
            w += settings.markWeight;
        }
        const double k = settings.priorStrength;
        // Example with defaults: m 0.6 and one right answer today gives (4 * 0.6 + 1) / (4 + 1) =
        // 0.68; adding the wrong-answer mark makes it 3.4 / 5.5, about 0.62.
        out.push_back(
            {q->Codice, q->Argomento()->Codice, q->Difficolta, (k * m + r) / (k + r + w)});
    }
    return out;
}

} // namespace sq
