// Which encoding a bank text is really in. Banks are Windows-1252; a bank saved by an editor
// as UTF-8 loads without error but shows every accented letter as two wrong characters, so
// the tool and the loader tell those who prepare banks.
#pragma once

#include <string_view>

namespace sq {

enum class BankEncoding {
    Windows1252, // also plain ASCII, which reads the same in both
    Utf8,        // UTF-8 sequences throughout, and at least one of them
    Utf8Bom,     // starts with the UTF-8 byte order mark
};

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

BankEncoding DetectBankEncoding(std::string_view text);

// The encoding's name as the messages give it: "UTF-8", "UTF-8 con BOM", "Windows-1252".
const char* BankEncodingName(BankEncoding encoding);

} // namespace sq
