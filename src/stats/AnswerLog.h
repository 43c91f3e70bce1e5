// The answer log: text lines appended beside the program, named after the current bank
// ("vrx2010.log" for "vrx2010.dat"). Written only, never read; a failure loses the line and
// disturbs nothing.
#pragma once

#include <string_view>

namespace sq {

void AppendLogLine(std::string_view line);

} // namespace sq
