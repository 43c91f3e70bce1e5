#include "bank/ModEncoding.h"

#include "bank/BankError.h"
#include "platform/TextFile.h"

#include <array>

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
    out.reserve(stored.size() / 5 * 3);
    unsigned long n = 0;
    int inGroup = 0;
    for (char ch : stored) {
        if (ch == '-') {
            continue;
        }
        const int value = kValues[static_cast<unsigned char>(ch)];
        if (value < 0) {
            throw BankError(std::string("Carattere non valido nel campo codificato: '") + ch + "'");
        }
        n |= static_cast<unsigned long>(value) << (5 * inGroup);
        if (++inGroup == 5) {
            if (n >= (1ul << 24)) {
                throw BankError("Gruppo non valido nel campo codificato");
            }
            out.push_back(static_cast<char>(n >> 16));
            out.push_back(static_cast<char>((n >> 8) & 255));
            out.push_back(static_cast<char>(n & 255));
            n = 0;
            inGroup = 0;
        }
    }
    return out;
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
