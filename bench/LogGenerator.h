// Large synthetic answer logs for the benchmarks, made from a seed: tests of 30 answers spread
// over a year from 1 January 2024, dates in the Italian form ("21/03/2024 14:05:09"), about
// two answers in three right, codes drawn from 1..questions.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace sq::bench {

std::string GenerateAnswerLog(int lines, int questions, std::uint32_t seed = 15);

// Writes it at `path`; throws std::runtime_error when it cannot be written.
void WriteAnswerLog(const std::filesystem::path& path, int lines, int questions,
                    std::uint32_t seed = 15);

} // namespace sq::bench
