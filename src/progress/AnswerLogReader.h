// Reads the answer log back. Each line is "DOM:" and fields joined by "|": ten fields are the
// settings of a test as it was built (date and time, topic index, bank file, order mode,
// number of questions, keep-answer-order flag, record-errors flag, hours, minutes, starting
// number); three fields are one answer (date and time, question code, "1" right or "0"
// wrong). The answers after a settings line belong to that test.
//
// Nothing in a log is fatal: a line that does not read is counted and skipped, and so is an
// answer to a code the bank does not hold. A settings line that does not read still ends the
// test before it, so its answers are never credited to the wrong test.
#pragma once

#include "progress/LogDate.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sq {

struct LoggedAnswer {
    LogTime when;
    std::int32_t codice = 0;
    bool right = false;
    std::int32_t test = -1; // index into AnswerLogContents::tests, -1 for none
};

struct LoggedTest {
    LogTime when;
    std::int32_t argomento = 0; // 0 all topics, n the n-th topic
    std::string fileArea;
    std::int32_t ordine = 0;
    std::int32_t numero = 0;
    // Its answers: answers[firstAnswer, firstAnswer + answered) of the log contents.
    std::size_t firstAnswer = 0;
    std::int32_t answered = 0;
    std::int32_t right = 0;
};

struct AnswerLogContents {
    std::vector<LoggedTest> tests;     // in log order
    std::vector<LoggedAnswer> answers; // in log order, those outside any test included
    std::int32_t malformedLines = 0;   // lines that do not read, empty lines excepted
    std::int32_t unknownCodes = 0;     // answers to codes the bank does not hold
};

// The code a question has in the bank now, from the code it had when it was answered; 0 when
// it is no longer in the bank. The log keeps the codes of its day, and a bank may change.
using CodeTranslator = std::function<std::int32_t(std::int32_t code, const LogTime& when)>;

// `knownCodes[c]` tells whether code c is in the bank; codes beyond its size are unknown.
// Without a translator, the log's codes are taken as the bank's.
AnswerLogContents ParseAnswerLog(std::string_view text, DateOrder order,
                                 const std::vector<bool>& knownCodes,
                                 const CodeTranslator& translate = {});

// The same on a file; a missing or unreadable log is an empty one.
AnswerLogContents ReadAnswerLog(const std::filesystem::path& path, DateOrder order,
                                const std::vector<bool>& knownCodes,
                                const CodeTranslator& translate = {});

} // namespace sq
