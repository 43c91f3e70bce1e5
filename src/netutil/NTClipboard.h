// The utility library's clipboard text in and out, on the desktop's clipboard. Texts are
// Windows-1252 bytes like every core text; failures are ignored (an empty text comes back).
#pragma once

#include <string>
#include <string_view>

namespace sq {

// Clears the clipboard, then puts the text on it.
void NTClipboardSetText(std::string_view text);
std::string NTClipboardGetText();

} // namespace sq
