#include "bank/ModEncoding.h"

#include "bank/BankError.h"
#include "platform/TextFile.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace sq {

namespace {

// The 23 capitals other than J, O and V and the digits 1 to 9, in this program's order. The
// bank files that ship with the program are written with this very table.
constexpr std::string_view kSymbols = "K7RA2XMD9QFW4HT1ZB8NC5YSE3GUL6PI";
static_assert(kSymbols.size() == 32);

constexpr std::array<signed char, 256> MakeValues() {
    std::array<signed char, 256> values{};
    for (auto& v : values) {
        v = -1;
    }
    for (std::size_t i = 0; i < kSymbols.size(); ++i) {
        const auto c = static_cast<unsigned char>(kSymbols[i]);
        values[c] = static_cast<signed char>(i);
        if (c >= 'A' && c <= 'Z') {
            values[c + 32] = static_cast<signed char>(i);
        }
    }
    return values;
}

constexpr std::array<signed char, 256> kValues = MakeValues();

constexpr std::string_view kScrambledTags[] = {"IM:", "HI:", "LE:", "NO:", "QD:"};

} // namespace

std::string EncodeField(std::string_view text, bool withDashes) {
    std::string out;
    out.reserve((text.size() + 2) / 3 * (withDashes ? 6 : 5));
    for (std::size_t pos = 0; pos < text.size(); pos += 3) {
        unsigned long n = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            const unsigned char c =
                pos + k < text.size() ? static_cast<unsigned char>(text[pos + k]) : ' ';
            n = (n << 8) | c;
        }
        if (withDashes && !out.empty()) {
            out.push_back('-');
        }
        for (int j = 0; j < 5; ++j) {
            out.push_back(kSymbols[(n >> (5 * j)) & 31]);
        }
    }
    return out;
}

std::string DecodeField(std::string_view stored) {
    std::string out;
    DecodeFieldInto(stored, out);
    return out;
}

namespace {

// A group's three characters as one 32-bit word laid out as they go in memory, the first at
// the lowest address: each symbol's table gives its share of the word, so a group is five
// lookups and four ORs. The fourth byte is free and flags what the slow path must report: an
// invalid symbol, or a fifth symbol worth 16 or more.
constexpr std::uint32_t kFaultBits = 0xFFu << (std::endian::native == std::endian::little ? 24 : 0);
constexpr std::uint32_t kInvalid = 0x80u << (std::endian::native == std::endian::little ? 24 : 0);
constexpr std::uint32_t kTooLarge = 0x01u << (std::endian::native == std::endian::little ? 24 : 0);

constexpr std::uint32_t InMemoryOrder(std::uint32_t value) {
    // value holds the three characters, the first in bits 16 to 23.
    if constexpr (std::endian::native == std::endian::little) {
        return ((value >> 16) & 0xFF) | (value & 0xFF00) | ((value & 0xFF) << 16);
    } else {
        return value << 8;
    }
}

using GroupTable = std::array<std::array<std::uint32_t, 256>, 5>;

constexpr GroupTable MakeGroupTable() {
    GroupTable table{};
    for (std::size_t k = 0; k < 5; ++k) {
        for (std::size_t c = 0; c < 256; ++c) {
            const int value = kValues[c];
            if (value < 0) {
                table[k][c] = kInvalid;
                continue;
            }
            const std::uint32_t bits = static_cast<std::uint32_t>(value) << (5 * k);
            table[k][c] = InMemoryOrder(bits & 0xFFFFFF) | (bits >> 24 != 0 ? kTooLarge : 0);
        }
    }
    return table;
}

constexpr GroupTable kGroup = MakeGroupTable();

[[noreturn]] void RaiseForGroup(const char* group) {
    for (int k = 0; k < 5; ++k) {
        if (kValues[static_cast<unsigned char>(group[k])] < 0) {
            throw BankError(std::string("Carattere non valido nel campo codificato: '") + group[k] +
                            "'");
        }
    }
    throw BankError("Gruppo non valido nel campo codificato");
}

} // namespace

namespace {

// The groups of `stored` into `out`; false, `out` unspecified, at the first group holding a
// dash, whose place the groups before it do not depend on.
bool DecodeGroups(std::string_view stored, std::string& out) {
    // What follows the last whole group is left unread, so a hand-edited value ending in a
    // blank, a tab or a CR decodes as the groups before it.
    const std::size_t groups = stored.size() / 5;
    // One byte more than the characters: each group writes a whole word.
    out.resize(groups * 3 + 1);
    const char* from = stored.data();
    char* to = out.data();
    for (std::size_t g = 0; g < groups; ++g, from += 5, to += 3) {
        const std::uint32_t word = kGroup[0][static_cast<unsigned char>(from[0])] |
                                   kGroup[1][static_cast<unsigned char>(from[1])] |
                                   kGroup[2][static_cast<unsigned char>(from[2])] |
                                   kGroup[3][static_cast<unsigned char>(from[3])] |
                                   kGroup[4][static_cast<unsigned char>(from[4])];
        if ((word & kFaultBits) != 0) {
            if (std::string_view(from, 5).find('-') != std::string_view::npos) {
                return false;
            }
            RaiseForGroup(from);
        }
        std::memcpy(to, &word, 4);
    }
    out.resize(groups * 3);
    return true;
}

} // namespace

void DecodeFieldInto(std::string_view stored, std::string& out) {
    if (DecodeGroups(stored, out)) {
        return;
    }
    // Dashes may stand anywhere; the rare value that holds them is read without them.
    thread_local std::string symbols;
    symbols.clear();
    for (const char c : stored) {
        if (c != '-') {
            symbols.push_back(c);
        }
    }
    DecodeGroups(symbols, out);
}

bool IsScrambledLine(std::string_view line) {
    if (!line.empty() && line.front() == 'R') {
        return true;
    }
    for (auto tag : kScrambledTags) {
        if (line.substr(0, 3) == tag) {
            return true;
        }
    }
    return false;
}

std::string EncodeBankText(std::string_view plain) {
    std::string bank;
    bank.reserve(plain.size() * 2);
    ForEachLine(plain, [&bank](std::string_view line) {
        if (IsScrambledLine(line)) {
            bank.append(line.substr(0, 3));
            bank.append(EncodeField(line.size() > 3 ? line.substr(3) : std::string_view{}, false));
        } else {
            bank.append(line);
        }
        bank.append(kLineEnd);
    });
    return bank;
}

bool EncodeBankFile(const std::filesystem::path& source, const std::filesystem::path& target,
                    std::string* error) {
    std::string plain;
    std::string why;
    if (!ReadWholeFile(source, plain, &why)) {
        if (error) {
            *error = "impossibile leggere " + source.string() + ": " + why;
        }
        return false;
    }
    if (!WriteFileAtomically(target, EncodeBankText(plain), &why)) {
        if (error) {
            *error = "impossibile scrivere " + target.string() + ": " + why;
        }
        return false;
    }
    return true;
}

std::string DecodeBankText(std::string_view bank, std::vector<DecodeFault>& faults) {
    std::string plain;
    plain.reserve(bank.size());
    int lineNumber = 0;
    ForEachLine(bank, [&](std::string_view line) {
        ++lineNumber;
        if (!IsScrambledLine(line) || line.size() <= 3) {
            plain.append(line);
        } else {
            try {
                std::string text = DecodeField(line.substr(3));
                // The encoder pads with at most two spaces; taking off no more than two keeps
                // a text's own trailing spaces, and re-encodes to the same groups.
                for (int i = 0; i < 2 && !text.empty() && text.back() == ' '; ++i) {
                    text.pop_back();
                }
                plain.append(line.substr(0, 3));
                plain.append(text);
            } catch (const BankError& e) {
                faults.push_back({lineNumber, e.what()});
                plain.append(line);
            }
        }
        plain.append(kLineEnd);
    });
    return plain;
}

} // namespace sq
