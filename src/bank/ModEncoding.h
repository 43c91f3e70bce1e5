// The field codec of the bank file. Question, answer, passage, explanation, note and picture
// values are stored scrambled: every three 8-bit characters become five symbols of a 32-symbol
// table, 5 bits each, the lowest bits first.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sq {

// The stored form of `text`, padded with spaces to a multiple of three characters;
// `withDashes` puts "-" between the groups.
std::string EncodeField(std::string_view text, bool withDashes);

// The plain form of a stored value, the padding spaces still on. Dashes are ignored, letter
// case does not count, and a trailing group of fewer than five symbols is dropped. A symbol
// outside the table, or a group worth 2^24 or more, raises BankError.
std::string DecodeField(std::string_view stored);

// Whether a bank line carries a scrambled value after its three-character tag: the tags
// "IM:", "HI:", "LE:", "NO:", "QD:", and every line beginning with "R".
bool IsScrambledLine(std::string_view line);

// The bank file of a plain bank text: every scrambled line's value encoded without dashes,
// every other line copied; lines end with CR LF.
std::string EncodeBankText(std::string_view plain);

// EncodeBankText from the file `source` to the file `target`. False, with `error` set, when
// the source cannot be read or the target cannot be written (the target is then left as it was).
bool EncodeBankFile(const std::filesystem::path& source, const std::filesystem::path& target,
                    std::string* error = nullptr);

struct DecodeFault {
    int line = 0; // 1-based
    std::string reason;
};

// The plain bank text of a bank file: every scrambled value decoded and its trailing padding
// removed, so that EncodeBankFile of the result gives back the bank file. A value that does
// not decode is copied as it is and reported in `faults`.
std::string DecodeBankText(std::string_view bank, std::vector<DecodeFault>& faults);

} // namespace sq
