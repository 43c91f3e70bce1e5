// Large synthetic question banks for the benchmarks, made from a seed: the same arguments
// always give the same bytes, on any machine, so figures taken on different days compare.
//
// The banks look like real ones where the work of loading and rendering depends on it: Italian
// words with accented letters (Windows-1252), texts of real lengths, underline tags, line
// breaks, entities, ellipses, typographic quotes and runs of spaces. Every topic's questions
// lie together in rising official number, as the program expects of a bank.
//
// Field shares: a passage on about 5% of the questions, an explanation on 30%, a note on 10%,
// a picture marker on 1%; about 1% of the questions are annulled. The first question always
// carries every optional field, so that even a small bank has each kind of line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace sq::bench {

struct BankShape {
    int questions = 1000;
    int topics = 10; // at least 1
    std::uint64_t seed = 1;
};

// The bank file: "AM:" lines, then per question "QI:", "QD:", optionally "NO:", "LE:", "HI:",
// "IM:", then "R1:".."R4:", every line ending in CR LF and every text scrambled. The field
// order is the one cDocumento::SaveToFile writes, so a loaded bank saves back to these bytes.
std::string GenerateBank(const BankShape& shape);
std::string GenerateBank(int questions, int topics, std::uint64_t seed = 1);

// The same bank with its texts in plain form (the source that EncodeBankFile turns into the
// bank file), for reading by eye and for checks against the codec.
std::string GeneratePlainBank(const BankShape& shape);

// Writes the bank file at `path`; throws std::runtime_error when it cannot be written.
void WriteBank(const std::filesystem::path& path, const BankShape& shape);
void WriteBank(const std::filesystem::path& path, int questions, int topics,
               std::uint64_t seed = 1);

// The file name a shape is written under: "bench-<questions>q-<topics>t-<seed>.dat".
std::string BankFileName(const BankShape& shape);

// Writes the bank into `folder` (created when missing) under BankFileName, unless a file of
// that name is already there, and gives its full path. A program folder prepared this way
// serves the loaders that take a bank name relative to the program folder.
std::filesystem::path WriteBankInFolder(const std::filesystem::path& folder,
                                        const BankShape& shape);

} // namespace sq::bench
