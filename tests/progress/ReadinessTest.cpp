#include "bank/cDocumento.h"
#include "progress/ReadinessModel.h"
#include "progress/ScoreDistribution.h"

#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace sq {
namespace {

// Questions with codes 1..n of topic 1, difficulties as given.
cDocumento Bank(const std::vector<int>& difficulties) {
    std::string text = "AM:Storia\r\n";
    for (std::size_t i = 0; i < difficulties.size(); ++i) {
        text += "QI:" + std::to_string(100 + i) + ",1," + std::to_string(difficulties[i]) +
                ",1\r\nQD:d\r\nR1:a\r\nR2:b\r\nR3:c\r\nR4:d\r\n";
    }
    cDocumento bank;
    bank.LoadFromBuffer(text);
    return bank;
}

const LogTime kNow{2024, 6, 1, 12, 0, 0};

LoggedAnswer Answer(int code, bool right, int daysAgo) {
    return {CivilFromDays(kNow.DayNumber() - daysAgo), code, right, -1};
}

double P(const std::vector<QuestionReadiness>& r, int code) {
    for (const auto& q : r) {
        if (q.codice == code) {
            return q.p;
        }
    }
    ADD_FAILURE() << "no question " << code;
    return -1;
}

TEST(ReadinessModel, unseenQuestionsSitAtTheirDifficultysPrior) {
    const cDocumento bank = Bank({1, 2, 3, 9});
    const ReadinessSettings settings;
    const auto r = EstimateReadiness(*bank.Quesiti(), {}, {}, kNow, settings);
    ASSERT_EQ(3u, r.size()); // the annulled one is left out
    for (int d = 1; d <= 3; ++d) {
        EXPECT_DOUBLE_EQ(settings.baseRate[static_cast<std::size_t>(d - 1)], P(r, d));
    }

    // The candidate's own record at a difficulty moves its prior: 10 right of 10 at level 1.
    std::vector<cRecordSpec> records(5);
    records[1] = {10, 0, 10, 0, 0};
    const auto means = PriorMeans(*bank.Quesiti(), records, settings);
    EXPECT_DOUBLE_EQ((10 + settings.baseRate[0] * settings.baseStrength) /
                         (10 + settings.baseStrength),
                     means[0]);
    EXPECT_DOUBLE_EQ(settings.baseRate[1], means[1]);
}

TEST(ReadinessModel, evidenceRecencyResetsAndTheMarkMoveTheEstimate) {
    // Questions 1..6, all medium.
    const cDocumento bank = Bank({2, 2, 2, 2, 2, 2});
    std::vector<cRecordSpec> records(7);
    records[1] = {2, 0, 1, 1, 0}; // right long ago, wrong yesterday
    records[2] = {2, 0, 1, 1, 0}; // wrong long ago, right yesterday
    records[3] = {0, 0, 0, 0, 0}; // reset: the log's answers no longer count
    records[4] = {4, 0, 4, 0, 0}; // right four times, the log dates none
    records[5] = {4, 0, 4, 0, 2}; // the same, marked wrong
    const std::vector<LoggedAnswer> log = {
        Answer(1, true, 200), Answer(2, false, 200), Answer(3, true, 5),
        Answer(3, true, 4),   Answer(1, false, 1),   Answer(2, true, 1),
    };
    const auto r = EstimateReadiness(*bank.Quesiti(), records, log, kNow);
    const double prior = P(r, 6);
    EXPECT_GT(P(r, 2), prior);
    EXPECT_LT(P(r, 1), prior);
    EXPECT_DOUBLE_EQ(prior, P(r, 3));
    EXPECT_GT(P(r, 4), P(r, 2));
    EXPECT_LT(P(r, 5), P(r, 4));
    EXPECT_GT(P(r, 5), prior);
    for (const auto& q : r) {
        EXPECT_GT(q.p, 0.0);
        EXPECT_LT(q.p, 1.0);
    }
}

// Every k-subset of every cell, every outcome of the questions drawn.
std::vector<double> BruteForce(const std::vector<ExamCell>& cells) {
    std::vector<double> total{1.0};
    for (const ExamCell& cell : cells) {
        const auto n = static_cast<int>(cell.p.size());
        std::vector<double> dist(static_cast<std::size_t>(cell.drawn) + 1, 0.0);
        int subsets = 0;
        for (int mask = 0; mask < (1 << n); ++mask) {
            if (__builtin_popcount(static_cast<unsigned>(mask)) != cell.drawn) {
                continue;
            }
            ++subsets;
            std::vector<int> chosen;
            for (int i = 0; i < n; ++i) {
                if (mask & (1 << i)) {
                    chosen.push_back(i);
                }
            }
            for (int outcome = 0; outcome < (1 << cell.drawn); ++outcome) {
                double prob = 1;
                for (int j = 0; j < cell.drawn; ++j) {
                    const double p =
                        cell.p[static_cast<std::size_t>(chosen[static_cast<std::size_t>(j)])];
                    prob *= (outcome & (1 << j)) ? p : 1 - p;
                }
                dist[static_cast<std::size_t>(
                    __builtin_popcount(static_cast<unsigned>(outcome)))] += prob;
            }
        }
        for (double& d : dist) {
            d /= subsets;
        }
        std::vector<double> sum(total.size() + dist.size() - 1, 0.0);
        for (std::size_t a = 0; a < total.size(); ++a) {
            for (std::size_t b = 0; b < dist.size(); ++b) {
                sum[a + b] += total[a] * dist[b];
            }
        }
        total = sum;
    }
    return total;
}

TEST(ScoreDistribution, matchesBruteForceOnATinyExam) {
    const std::vector<ExamCell> cells = {
        {1, 1, 2, {0.9, 0.5, 0.2, 0.7}},
        {1, 2, 3, {0.3, 0.6, 0.95}},
        {2, 1, 1, {0.4, 0.8, 0.1, 0.55, 0.65}},
        {2, 2, 4, {0.35, 0.15, 0.85, 0.5, 0.99, 0.05}},
    };
    const ScoreForecast forecast(cells, 0.25);
    const std::vector<double> expected = BruteForce(cells);
    ASSERT_EQ(expected.size(), forecast.RightDistribution().size());
    for (std::size_t r = 0; r < expected.size(); ++r) {
        EXPECT_NEAR(expected[r], forecast.RightDistribution()[r], 1e-12) << "right " << r;
    }
    EXPECT_EQ(10, forecast.Questions());
}

TEST(ScoreDistribution, meanIsTheDrawnShareOfTheSumOfProbabilities) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<ExamCell> cells;
    double expectedMean = 0;
    for (const auto& [n, k] : {std::pair{500, 20}, {30, 30}, {7, 12}, {1, 1}}) {
        ExamCell cell{0, 0, std::min(n, k), {}};
        for (int i = 0; i < n; ++i) {
            cell.p.push_back(unit(random));
        }
        expectedMean += static_cast<double>(cell.drawn) / n *
                        std::accumulate(cell.p.begin(), cell.p.end(), 0.0);
        cells.push_back(cell);
    }
    const ScoreForecast forecast(cells, 0.25);
    EXPECT_EQ(20 + 30 + 7 + 1, forecast.Questions());
    const auto& d = forecast.RightDistribution();
    EXPECT_NEAR(1.0, std::accumulate(d.begin(), d.end(), 0.0), 1e-12);
    EXPECT_NEAR(expectedMean, forecast.ExpectedRight(), 1e-9);
    EXPECT_NEAR(expectedMean * 1.25 - 0.25 * 58, forecast.ExpectedScore(), 1e-9);
}

TEST(ScoreDistribution, intervalAndPassProbabilityFollowTheScoringRule) {
    // Four coin flips, all drawn: R is binomial(4, 1/2); score = 1.25 R - 1.
    const ScoreForecast forecast({{0, 0, 4, {0.5, 0.5, 0.5, 0.5}}}, 0.25);
    EXPECT_DOUBLE_EQ(-1.0, forecast.ScoreOf(0));
    EXPECT_DOUBLE_EQ(2.75, forecast.ScoreOf(3));
    EXPECT_DOUBLE_EQ(-1.0, forecast.Quantile(0.05)); // P(R = 0) = 1/16 already reaches 5%
    EXPECT_DOUBLE_EQ(4.0, forecast.Quantile(0.95));  // P(R <= 3) = 15/16 falls short
    EXPECT_DOUBLE_EQ(5.0 / 16, forecast.ProbabilityAtLeast(2.75));
    EXPECT_DOUBLE_EQ(5.0 / 16, forecast.ProbabilityAtLeast(2.5));
    EXPECT_DOUBLE_EQ(1.0, forecast.ProbabilityAtLeast(-1.0));
    EXPECT_DOUBLE_EQ(0.0, forecast.ProbabilityAtLeast(4.01));

    const ScoreForecast certain({{0, 0, 3, {1.0, 1.0, 1.0}}, {0, 0, 2, {0.0, 0.0}}}, 0.5);
    EXPECT_DOUBLE_EQ(3.0 - 0.5 * 2, certain.ExpectedScore());
    EXPECT_DOUBLE_EQ(2.0, certain.Quantile(0.05));
    EXPECT_DOUBLE_EQ(2.0, certain.Quantile(0.95));
}

TEST(ScoreDistribution, cellsFollowTheCompositionAndTheWeakestGainMost) {
    const std::vector<QuestionReadiness> questions = {
        {1, 1, 1, 0.9}, {2, 1, 1, 0.8}, {3, 1, 2, 0.3}, {4, 2, 1, 0.5},
        {5, 2, 2, 0.6}, {6, 2, 2, 0.4}, {7, 2, 3, 0.2},
    };
    const std::vector<cSetEsame> rows = {{1, 1, 1}, {1, 2, 5}, {2, 2, 2}, {2, 0, 3}, {3, 1, 4}};
    const auto cells = ExamCells(rows, questions);
    ASSERT_EQ(5u, cells.size());
    EXPECT_EQ((std::vector<double>{0.9, 0.8}), cells[0].p);
    EXPECT_EQ(1, cells[0].drawn);
    EXPECT_EQ(1, cells[1].drawn); // fewer in the bank than the row asks
    EXPECT_EQ((std::vector<double>{0.5, 0.6, 0.4, 0.2}), cells[3].p);
    EXPECT_EQ(0, cells[4].drawn); // a topic the bank does not have

    const auto weakest = WeakestCells(cells, 0.25);
    ASSERT_EQ(3u, weakest.size());
    // Gains: (1/2)(0.3)(1.25), (1)(0.7)(1.25), (2/2)(1.0)(1.25), (3/4)(2.3)(1.25).
    EXPECT_EQ(2, weakest[0].argomento);
    EXPECT_EQ(0, weakest[0].difficolta);
    EXPECT_NEAR(0.75 * 2.3 * 1.25, weakest[0].gain, 1e-12);
    EXPECT_NEAR(0.75 * 1.7, weakest[0].expectedRight, 1e-12);
    EXPECT_EQ(2, weakest[1].difficolta);
    EXPECT_EQ(2, weakest[1].argomento);
    EXPECT_EQ(1, weakest[2].argomento);
    EXPECT_EQ(2, weakest[2].difficolta);
}

} // namespace
} // namespace sq
