// The fields of the system's text lines (the settings line, the code lists of the session and
// hand-off files, the shipped lists): split at a separator, blanks around a value ignored.
#pragma once

#include <string_view>
#include <vector>

namespace sq {

// Every field between separators, empty ones included; views into `text`.
std::vector<std::string_view> SplitFields(std::string_view text, char separator);

// Without the spaces and tabs at both ends.
std::string_view TrimBlanks(std::string_view text);

} // namespace sq
