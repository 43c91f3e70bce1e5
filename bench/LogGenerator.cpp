#include "LogGenerator.h"

#include "progress/LogDate.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>

namespace sq::bench {

namespace {

constexpr int kAnswersPerTest = 30;

// The day is an offset from 1 January 2024, and hours run 09 to 20. For example, second 3725 gives
// 10:02:05.
std::string Stamp(int day, int second) {
    const LogTime t = CivilFromDays(DaysFromCivil(2024, 1, 1) + day);
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", t.day, t.month, t.year,
                  9 + second / 3600 % 12, second / 60 % 60, second % 60);
    return text;
}

} // namespace

std::string GenerateAnswerLog(int lines, int questions, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::string log;
    log.reserve(static_cast<std::size_t>(lines) * 34);
    for (int line = 0; line < lines; ++line) {
        // line * 365 / lines spreads the lines over days 0 to 364. The long long keeps line * 365
        // from overflowing int.
        const int day = static_cast<int>(static_cast<long long>(line) * 365 / lines);
        const std::string stamp = Stamp(day, line % 40000);
        if (line % (kAnswersPerTest + 1) == 0) {
            log += "DOM:" + stamp + "|0|vrx2010.dat|0|30|False|True|0|0|1\r\n";
        } else {
            // Codes fall in 1..questions. The flag is 0 when random() % 3 == 0, so about one
            // answer in three is wrong.
            const auto code = 1 + static_cast<int>(random() % static_cast<unsigned>(questions));
            log += "DOM:" + stamp + "|" + std::to_string(code) +
                   (random() % 3 == 0 ? "|0\r\n" : "|1\r\n");
        }
    }
    return log;
}

void WriteAnswerLog(const std::filesystem::path& path, int lines, int questions,
                    std::uint32_t seed) {
    std::ofstream out(path, std::ios::binary);
    out << GenerateAnswerLog(lines, questions, seed);
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

} // namespace sq::bench
