// The system's files hold Windows-1252 text, and the core keeps every text in that form.
// This is the one conversion table between those bytes and Unicode, used at the edges:
// where a window shows a text, where a document is written as UTF-8, where the user types.
#pragma once

#include <string>
#include <string_view>

namespace sq {

// Unicode code point of a Windows-1252 byte. The five codes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control with the same number, as Windows does,
// so that every byte survives a round trip.
char32_t Cp1252ToUnicode(unsigned char code);

// Windows-1252 byte of a code point; false when the code page has no such character.
bool UnicodeToCp1252(char32_t codePoint, unsigned char& code);

std::string Cp1252ToUtf8(std::string_view text);

// Characters the code page cannot hold become '?'; malformed UTF-8 bytes count as one '?' each.
std::string Utf8ToCp1252(std::string_view text);

// Upper case to lower case for the letters of the code page (ASCII, Latin-1 and the
// S, Z, OE and Y with diaeresis of the 0x80 block). Used where keys compare without case.
unsigned char FoldCaseCp1252(unsigned char code);
std::string FoldCaseCp1252(std::string_view text);

} // namespace sq
