// The small markup of question texts rendered into display text: underline tags, runs of
// spaces, the ellipsis, line breaks, named entities and typographic quotes. Texts are
// Windows-1252 bytes in and out.
#pragma once

#include <string>
#include <string_view>

namespace sq {

std::string RenderText(std::string_view text);

// Removes spaces (only U+0020) at both ends.
std::string TrimSpaces(std::string_view text);

// TrimSpaces(RenderText(text)), in one pass over the text into one output.
std::string RenderDisplayText(std::string_view text);

// RenderDisplayText(DecodeField(stored)), the decoded text read once. Raises BankError as
// DecodeField does.
std::string DisplayTextOfField(std::string_view stored);

} // namespace sq
