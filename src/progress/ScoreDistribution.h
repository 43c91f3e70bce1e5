// The score of an exam drawn today, as a probability distribution.
//
// The exam simulation draws, for each composition row (topic x difficulty), k questions at
// random from the n that match, without replacement; every question drawn is answered, right
// with its own probability p_i (the readiness model), independently of the others. The score
// is right - penalty * wrong, so it follows from the number right R over all N questions:
// score = R * (1 + penalty) - penalty * N.
//
// The distribution of R is computed exactly, not sampled: within a cell, the questions are
// taken in turn and the i-th is drawn with probability (k - j) / (n - i + 1) when j are
// drawn already, which gives every k-subset the same chance (sequential sampling); a table
// over (drawn so far, right so far) carries the probabilities through, O(n k^2) per cell.
// The cells are independent, so their distributions are convolved. Exact results have no
// sampling error in the tails (where the pass probability lives) and need no seed; for the
// exam's cells (k <= 20) a bank of 100 000 questions takes milliseconds.
#pragma once

#include "progress/ReadinessModel.h"
#include "state/cSetEsame.h"

#include <string>
#include <vector>

namespace sq {

struct ExamCell {
    std::int32_t argomento = 0; // 0 any topic
    std::int32_t difficolta = 0;
    std::int32_t drawn = 0; // min(k, n): fewer when the bank has fewer
    std::vector<double> p;  // the n questions that may be drawn
};

// The cells of a composition: per row the questions of its topic and difficulty (0 = any).
std::vector<ExamCell> ExamCells(const std::vector<cSetEsame>& rows,
                                const std::vector<QuestionReadiness>& questions);

// P(R = r) for r = 0..k, k of the questions with right probabilities `p` drawn at random.
std::vector<double> RightCountDistribution(const std::vector<double>& p, std::int32_t k);

class ScoreForecast {
public:
    ScoreForecast(const std::vector<ExamCell>& cells, double penalty);

    std::int32_t Questions() const { return questions_; }
    double MaxScore() const { return questions_; }
    double Penalty() const { return penalty_; }
    const std::vector<double>& RightDistribution() const { return rights_; }

    double ScoreOf(std::int32_t right) const;
    double ExpectedRight() const;
    double ExpectedScore() const;
    // The smallest score whose cumulative probability reaches q (0 < q <= 1).
    double Quantile(double q) const;
    double ProbabilityAtLeast(double score) const;

private:
    std::int32_t questions_ = 0;
    double penalty_ = 0;
    std::vector<double> rights_; // P(R = r), r = 0..questions_
};

// What mastering a cell would add to the expected score: each drawn question now right
// instead of right with p, (k / n) * sum(1 - p_i) * (1 + penalty).
struct CellGain {
    std::int32_t argomento = 0;
    std::int32_t difficolta = 0;
    std::int32_t drawn = 0;
    double expectedRight = 0; // of the `drawn`
    double gain = 0;
};

// The `count` cells of largest gain, largest first (ties in composition order).
std::vector<CellGain> WeakestCells(const std::vector<ExamCell>& cells, double penalty,
                                   std::size_t count = 3);

} // namespace sq
