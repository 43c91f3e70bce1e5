// How likely the candidate is to answer each question right today.
//
// The model, per question:
//   p = (kappa * m_d + r) / (kappa + r + w)
// a Beta prior of strength kappa (pseudo-answers) and mean m_d for the question's difficulty
// d, updated by the question's own evidence: r and w, the right and wrong answers weighted
// by how recent they are.
//  - m_d is the candidate's own share right over all questions of difficulty d (from the
//    statistics), pulled towards a base rate by a few pseudo-answers, so that a candidate
//    with little history starts from sensible values (easy questions are likelier right).
//  - The statistics tell how many times the question was answered right and wrong; the log
//    tells when. Taking the log's answers to the question newest first, each one counts with
//    the weight 0.5^(age in days / half-life) while the statistics still hold an answer of
//    its kind (so answers from before a reset of the statistics no longer count). Answers
//    that the statistics count but the log does not date (an older or deleted log) weigh as
//    old answers.
//  - The wrong-answer mark adds a little wrong evidence: the candidate, or a recent wrong
//    answer, says the question is not yet mastered.
//  - A question never answered sits at the prior mean of its difficulty.
// Old evidence fades, so a question answered right once long ago drifts back to the prior:
// forgetting, without a model of memory the data could not support.
#pragma once

#include "bank/cQuesiti.h"
#include "progress/AnswerLogReader.h"
#include "stats/cRecordBase.h"

#include <array>
#include <vector>

namespace sq {

struct ReadinessSettings {
    double priorStrength = 4.0;                         // kappa
    std::array<double, 3> baseRate = {0.75, 0.6, 0.45}; // difficulty 1, 2, 3
    double baseStrength = 10.0;                         // pseudo-answers behind the base rates
    double halfLifeDays = 30.0; // a dated answer's weight halves in this time
    double undatedWeight = 0.5; // an answer the log does not date
    double markWeight = 0.5;    // the wrong-answer mark, as wrong evidence
};

struct QuestionReadiness {
    std::int32_t codice = 0;
    std::int32_t argomento = 0; // topic code
    std::int32_t difficolta = 0;
    double p = 0; // probability of a right answer today
};

// The prior means m_d of difficulties 1 to 3 (other difficulties use the middle one).
std::array<double, 3> PriorMeans(const cQuesiti& questions, const std::vector<cRecordSpec>& records,
                                 const ReadinessSettings& settings = {});

// One entry per question that is not annulled and has a topic, in collection order.
// `records` is indexed by code (missing ones read as zeros); `answers` in log order.
std::vector<QuestionReadiness> EstimateReadiness(const cQuesiti& questions,
                                                 const std::vector<cRecordSpec>& records,
                                                 const std::vector<LoggedAnswer>& answers,
                                                 const LogTime& now,
                                                 const ReadinessSettings& settings = {});

} // namespace sq
