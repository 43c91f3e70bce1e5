/*
 * Forecasts an exam score from per-question chances. ExamCells groups the readiness entries by
 * each exam row's topic and difficulty, and RightCountDistribution gives the spread of right
 * answers when a cell's questions are drawn at random. ScoreForecast convolves the cells into one
 * distribution of total rights, from which it reads means, quantiles and tail chances.
 * WeakestCells ranks the cells by the score that mastering them would win.
 */
#include "progress/ScoreDistribution.h"

#include <algorithm>
#include <numeric>

namespace sq {

std::vector<ExamCell> ExamCells(const std::vector<cSetEsame>& rows,
                                const std::vector<QuestionReadiness>& questions) {
    std::vector<ExamCell> cells;
    for (const cSetEsame& row : rows) {
        // A row field of 0 matches any topic or any difficulty.
        ExamCell cell{row.IDArgomento, row.Difficolta, 0, {}};
        for (const QuestionReadiness& q : questions) {
            if ((row.IDArgomento == 0 || q.argomento == row.IDArgomento) &&
                (row.Difficolta == 0 || q.difficolta == row.Difficolta)) {
                cell.p.push_back(q.p);
            }
        }
        // A row asking more questions than its pool holds is capped at the pool size.
        cell.drawn = std::clamp(row.NumeroDomande, 0, static_cast<std::int32_t>(cell.p.size()));
        cells.push_back(std::move(cell));
    }
    return cells;
}

std::vector<double> RightCountDistribution(const std::vector<double>& p, std::int32_t k) {
    const auto n = static_cast<std::int32_t>(p.size());
    k = std::clamp(k, 0, n);
    const auto width = static_cast<std::size_t>(k) + 1;
    // table[j * width + r]: probability that j are drawn so far, r of them right.
    std::vector<double> table(width * width, 0.0);
    // Before any question is seen: zero drawn and zero right with certainty.
    table[0] = 1.0;
    for (std::int32_t i = 0; i < n; ++i) {
        // Question i is drawn with chance (k - j) / (n - i) given j drawn so far, which gives
        // every set of k questions the same chance.
        const double remaining = n - i;
        const double pi = p[static_cast<std::size_t>(i)];
        // Higher j first, so that each step reads the values of the step before.
        for (std::int32_t j = std::min(k - 1, i); j >= 0; --j) {
            // Fewer than k - j questions left after this one: it must be drawn.
            const double take = (k - j) / remaining;
            const std::size_t from = static_cast<std::size_t>(j) * width;
            const std::size_t to = from + width;
            for (std::int32_t r = j; r >= 0; --r) {
                const double v = table[from + static_cast<std::size_t>(r)];
                if (v == 0.0) {
                    continue;
                }
                table[to + static_cast<std::size_t>(r) + 1] += v * take * pi;
                table[to + static_cast<std::size_t>(r)] += v * take * (1.0 - pi);
                table[from + static_cast<std::size_t>(r)] = v * (1.0 - take);
            }
        }
    }
    // Row k is never a source, so it collects the finished distribution of rights among the k
    // drawn; p {0.5, 0.5} with k 1 ends as {0.5, 0.5}, and k 0 or an empty p gives {1}.
    return {table.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(k) * width),
            table.end()};
}

ScoreForecast::ScoreForecast(const std::vector<ExamCell>& cells, double penalty)
    : penalty_(penalty), rights_{1.0} {
    for (const ExamCell& cell : cells) {
        const std::vector<double> d = RightCountDistribution(cell.p, cell.drawn);
        // Convolution: a total of a + b rights from the cells so far and this one.
        std::vector<double> sum(rights_.size() + d.size() - 1, 0.0);
        for (std::size_t a = 0; a < rights_.size(); ++a) {
            for (std::size_t b = 0; b < d.size(); ++b) {
                sum[a + b] += rights_[a] * d[b];
            }
        }
        rights_ = std::move(sum);
        questions_ += static_cast<std::int32_t>(d.size()) - 1;
    }
}

double ScoreForecast::ScoreOf(std::int32_t right) const {
    // Every drawn question not right is penalised: 30 right of 40 with penalty 0.25 scores 30 -
    // 2.5 = 27.5.
    return right - penalty_ * (questions_ - right);
}

double ScoreForecast::ExpectedRight() const {
    double mean = 0;
    for (std::size_t r = 0; r < rights_.size(); ++r) {
        mean += static_cast<double>(r) * rights_[r];
    }
    return mean;
}

double ScoreForecast::ExpectedScore() const {
    const double right = ExpectedRight();
    // The score is linear in rights, so its mean is the score of the mean.
    return right - penalty_ * (questions_ - right);
}

double ScoreForecast::Quantile(double q) const {
    double cumulative = 0;
    for (std::size_t r = 0; r < rights_.size(); ++r) {
        cumulative += rights_[r];
        // A hair of tolerance: sums of rounded probabilities fall just short of exact ones.
        if (cumulative >= q - 1e-12) {
            return ScoreOf(static_cast<std::int32_t>(r));
        }
    }
    // Reached only when the cumulative sum stays below q, as for q above 1; then all rights.
    return ScoreOf(questions_);
}

double ScoreForecast::ProbabilityAtLeast(double score) const {
    double total = 0;
    for (std::size_t r = 0; r < rights_.size(); ++r) {
        if (ScoreOf(static_cast<std::int32_t>(r)) >= score - 1e-9) {
            total += rights_[r];
        }
    }
    return std::min(total, 1.0);
}

std::vector<CellGain> WeakestCells(const std::vector<ExamCell>& cells, double penalty,
                                   std::size_t count) {
    std::vector<CellGain> gains;
    for (const ExamCell& cell : cells) {
        if (cell.p.empty() || cell.drawn == 0) {
            continue;
        }
        const double share = static_cast<double>(cell.drawn) / static_cast<double>(cell.p.size());
        const double sum = std::accumulate(cell.p.begin(), cell.p.end(), 0.0);
        const double missing = static_cast<double>(cell.p.size()) - sum;
        // Mastering the cell turns its expected misses into rights, each worth 1 plus the penalty
        // saved: pool 10, drawn 2, chances summing to 6 and penalty 0.25 give share 0.2 and gain
        // 0.2 * 4 * 1.25 = 1.
        gains.push_back({cell.argomento, cell.difficolta, cell.drawn, share * sum,
                         share * missing * (1.0 + penalty)});
    }
    // Stable, so cells of equal gain keep their row order.
    std::stable_sort(gains.begin(), gains.end(),
                     [](const CellGain& a, const CellGain& b) { return a.gain > b.gain; });
    if (gains.size() > count) {
        gains.resize(count);
    }
    return gains;
}

} // namespace sq
