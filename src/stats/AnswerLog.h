// The answer log: text lines appended beside the program, named after the current bank
// ("vrx2010.log" for "vrx2010.dat"). The trainer only appends to it (a failure loses the line
// and disturbs nothing); the progress window reads it back.
#pragma once

#include <filesystem>
#include <string_view>

namespace sq {

// The log of the current bank, in the program folder.
std::filesystem::path AnswerLogPath();

void AppendLogLine(std::string_view line);

} // namespace sq
