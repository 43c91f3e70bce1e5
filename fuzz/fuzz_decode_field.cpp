// The field codec on arbitrary bytes, both ways.
//
// Decoding: the input is taken as a stored value. Whether it should decode is judged by a
// symbol table read off the encoder (not copied from the decoder), and a value that decodes
// must re-encode to its canonical form: upper case, no dashes, the trailing partial group
// dropped whatever it holds. That pins the output length and catches a decoder that accepts what it
// should refuse, refuses what it should accept, or maps two stored groups to the same text.
//
// Encoding: the input is taken as plain text; both stored forms must be well formed and
// decode to the text padded with spaces to a multiple of three.
#include "FuzzCheck.h"
#include "bank/BankError.h"
#include "bank/ModEncoding.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

struct SymbolTable {
    std::array<int, 256> value{}; // -1: not a symbol; lower-case letters count as upper case
    std::array<char, 32> symbol{};

    SymbolTable() {
        value.fill(-1);
        for (int v = 0; v < 32; ++v) {
            // The group 00 00 v is worth v: its first (lowest) symbol is the symbol of v.
            const std::string group{'\0', '\0', static_cast<char>(v)};
            const std::string stored = sq::EncodeField(group, false);
            SQ_FUZZ_CHECK(stored.size() == 5);
            const auto c = static_cast<unsigned char>(stored[0]);
            SQ_FUZZ_CHECK(value[c] == -1); // 32 distinct symbols
            SQ_FUZZ_CHECK(c != '-' && !(c >= 'a' && c <= 'z'));
            symbol[static_cast<std::size_t>(v)] = static_cast<char>(c);
            value[c] = v;
            if (c >= 'A' && c <= 'Z') {
                value[c + 32] = v;
            }
        }
    }
};

const SymbolTable& Table() {
    static const SymbolTable table;
    return table;
}

// Whether `stored` should decode, and its canonical stored form when it does. Characters
// after the last whole group of five count for nothing, whatever they are.
bool Canonical(std::string_view stored, std::string& canonical) {
    const auto& table = Table();
    canonical.clear();
    std::string characters;
    for (char ch : stored) {
        if (ch != '-') {
            characters.push_back(ch);
        }
    }
    characters.resize(characters.size() / 5 * 5);
    std::string group;
    for (char ch : characters) {
        const int v = table.value[static_cast<unsigned char>(ch)];
        if (v < 0) {
            return false;
        }
        group.push_back(table.symbol[static_cast<std::size_t>(v)]);
        if (group.size() == 5) {
            // The fifth symbol holds bits 20 to 24: 16 or more makes the group 2^24 or more.
            if (v >= 16) {
                return false;
            }
            canonical += group;
            group.clear();
        }
    }
    return true;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + 32);
        }
    }
    return out;
}

std::string WithoutDashes(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c != '-') {
            out.push_back(c);
        }
    }
    return out;
}

void CheckDecode(std::string_view stored) {
    std::string canonical;
    const bool shouldDecode = Canonical(stored, canonical);
    std::string plain;
    bool decoded = true;
    try {
        plain = sq::DecodeField(stored);
    } catch (const sq::BankError&) {
        decoded = false;
    }
    SQ_FUZZ_CHECK(decoded == shouldDecode);
    if (!decoded) {
        return;
    }
    std::size_t symbols = 0;
    for (char c : stored) {
        symbols += c != '-' ? 1 : 0;
    }
    SQ_FUZZ_CHECK(plain.size() == symbols / 5 * 3);
    SQ_FUZZ_CHECK(sq::EncodeField(plain, false) == canonical);
    SQ_FUZZ_CHECK(sq::DecodeField(sq::EncodeField(plain, false)) == plain);
    SQ_FUZZ_CHECK(sq::DecodeField(sq::EncodeField(plain, true)) == plain);
}

void CheckEncode(std::string_view text) {
    const auto& table = Table();
    std::string padded(text);
    padded.resize((text.size() + 2) / 3 * 3, ' ');
    const std::size_t groups = padded.size() / 3;

    const std::string plainForm = sq::EncodeField(text, false);
    SQ_FUZZ_CHECK(plainForm.size() == groups * 5);
    for (char c : plainForm) {
        SQ_FUZZ_CHECK(table.value[static_cast<unsigned char>(c)] >= 0 && !(c >= 'a' && c <= 'z'));
    }
    SQ_FUZZ_CHECK(sq::DecodeField(plainForm) == padded);
    SQ_FUZZ_CHECK(sq::DecodeField(Lower(plainForm)) == padded);

    const std::string dashed = sq::EncodeField(text, true);
    SQ_FUZZ_CHECK(dashed.size() == (groups == 0 ? 0 : groups * 6 - 1));
    for (std::size_t i = 5; i < dashed.size(); i += 6) {
        SQ_FUZZ_CHECK(dashed[i] == '-');
    }
    SQ_FUZZ_CHECK(WithoutDashes(dashed) == plainForm);
    SQ_FUZZ_CHECK(sq::DecodeField(dashed) == padded);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CheckDecode(input);
    CheckEncode(input);
    return 0;
}
