// Session files: an unfinished test saved to be resumed later, and the hand-off file of the
// print wizard, in one format. Windows-1252 text, CR LF lines:
//   1 "studiaquiz VRX10 SaveFile"
//   2 the settings line
//   3 the number, from 1, of the question on screen (0 in the hand-off file)
//   4 the question codes in order, each followed by ";"
//   5 the given answers, one digit per question
//   6 the correct answers as they stand in this test, one digit per question
// The loader also accepts an older layout that starts with "__sq_dummyVRX10 SaveFile".
#pragma once

#include "bank/cQuesiti.h"
#include "platform/MessageBox.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sq {

inline constexpr const char* kSessionTag = "studiaquiz VRX10 SaveFile";
inline constexpr const char* kOldSessionTag = "__sq_dummyVRX10 SaveFile";
// A session of the largest test takes a few kilobytes; a file beyond this is refused unread.
inline constexpr std::size_t kMaxSessionFile = std::size_t{64} << 20;

// Ten fields joined by "|": date and time, topic, bank file, order, number, keep answer
// order, record errors, hours, minutes, starting number.
std::string GetSettingsLine();

// Writes the current test to `path` (replacing it atomically) with `position` as line 3.
// On failure shows the error message and returns false.
bool SaveSessionFile(const std::filesystem::path& path, std::int32_t position);

enum class ResumeOutcome {
    Resumed,     // g_oQuesiti holds the restored test
    NotASession, // the first line is neither tag
    OtherBank,   // the session belongs to another bank
    Failed,      // anything else; see the description
};

struct ResumeResult {
    ResumeOutcome outcome = ResumeOutcome::Failed;
    std::string description; // the error's description, for Failed
};

// Resumes the session at `path`: restores the test settings of the shared state, rebuilds the
// test from the bank, picks the saved questions by code and restores their answers. A test
// left empty (none of its codes in the bank) and a position beyond the saved test are
// refused; the position is moved to the questions kept.
// `topicEntries` are the setup window's topic list entries ("all topics" first), from which
// the topic's display text is taken. Settings changed before a failure keep their new values.
ResumeResult ResumeSession(const std::filesystem::path& path,
                           const std::vector<std::string>& topicEntries);

// The message the window shows for an outcome other than Resumed.
MessageRequest ResumeMessage(const ResumeResult& result);

} // namespace sq
