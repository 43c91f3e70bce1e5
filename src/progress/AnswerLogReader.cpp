/*
 * Turns the text of an answer log into tests and answers in one pass: each non-empty line must
 * start with the prefix, and the number of bar-separated fields after it picks the kind of line. A
 * settings line opens a test whose index stays current until the next settings line. Each valid
 * answer after it is stored with that index and added to that test's tallies. ReadAnswerLog only
 * loads the file and hands its text to the parser.
 */
#include "progress/AnswerLogReader.h"

#include "platform/TextFile.h"

#include <array>
#include <charconv>

namespace sq {

namespace {

constexpr std::string_view kPrefix = "DOM:";
constexpr std::size_t kSettingsFields = 10;
constexpr std::size_t kAnswerFields = 3;

// Splits at "|" into at most kSettingsFields + 1 fields; gives the count found.
std::size_t Split(std::string_view line, std::array<std::string_view, kSettingsFields + 1>& out) {
    std::size_t n = 0;
    while (n < out.size()) {
        const std::size_t bar = line.find('|');
        out[n++] = line.substr(0, bar);
        if (bar == std::string_view::npos) {
            return n;
        }
        line.remove_prefix(bar + 1);
    }
    // The array is full and the last field still held a bar, so the count exceeds kSettingsFields
    // + 1 and matches neither kind of line. A line of exactly eleven fields returns 11 above and
    // is likewise malformed.
    return n + 1; // too many
}

// Takes a whole field only: spaces at both ends are dropped, then from_chars must consume every
// remaining character, so " 12 " reads as 12 while "12a", "" or an out-of-range value fail; a
// leading minus is accepted.
bool ToInt(std::string_view text, std::int32_t& value) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

} // namespace

AnswerLogContents ParseAnswerLog(std::string_view text, DateOrder order,
                                 const std::vector<bool>& knownCodes,
                                 const CodeTranslator& translate) {
    AnswerLogContents log;
    // Index in log.tests of the test the next answers belong to; -1 before any settings line and
    // after one that does not read.
    std::int32_t current = -1;
    std::array<std::string_view, kSettingsFields + 1> fields;
    ForEachLine(text, [&](std::string_view line) {
        if (line.empty()) {
            return;
        }
        if (line.substr(0, kPrefix.size()) != kPrefix) {
            ++log.malformedLines;
            return;
        }
        const std::size_t count = Split(line.substr(kPrefix.size()), fields);
        if (count == kAnswerFields) {
            const auto when = ParseLogDateTime(fields[0], order);
            std::int32_t code = 0;
            if (!when || !ToInt(fields[1], code) || (fields[2] != "0" && fields[2] != "1")) {
                ++log.malformedLines;
                return;
            }
            if (translate) {
                code = translate(code, *when);
            }
            // A translator gives 0 for a question that left the bank, and KnownCodes never marks
            // 0, so such answers are counted here with negative and too-large codes rather than
            // stored.
            if (code < 0 || static_cast<std::size_t>(code) >= knownCodes.size() ||
                !knownCodes[static_cast<std::size_t>(code)]) {
                ++log.unknownCodes;
                return;
            }
            const bool right = fields[2] == "1";
            log.answers.push_back({*when, code, right, current});
            if (current >= 0) {
                LoggedTest& test = log.tests[static_cast<std::size_t>(current)];
                ++test.answered;
                test.right += right ? 1 : 0;
            }
        } else if (count == kSettingsFields) {
            LoggedTest test;
            const auto when = ParseLogDateTime(fields[0], order);
            if (!when || !ToInt(fields[1], test.argomento) || !ToInt(fields[3], test.ordine) ||
                !ToInt(fields[4], test.numero)) {
                ++log.malformedLines;
                current = -1;
                return;
            }
            test.when = *when;
            test.fileArea = std::string(fields[2]);
            // Answers are appended only in the branch above, each raising the current test's
            // count, so a test's answers are exactly answers[firstAnswer, firstAnswer + answered).
            test.firstAnswer = log.answers.size();
            current = static_cast<std::int32_t>(log.tests.size());
            log.tests.push_back(std::move(test));
        } else {
            ++log.malformedLines;
        }
    });
    return log;
}

AnswerLogContents ReadAnswerLog(const std::filesystem::path& path, DateOrder order,
                                const std::vector<bool>& knownCodes,
                                const CodeTranslator& translate) {
    std::string text;
    if (!ReadWholeFile(path, text)) {
        return {};
    }
    return ParseAnswerLog(text, order, knownCodes, translate);
}

} // namespace sq
