#include "platform/Cp1252.h"

#include <array>
#include <unordered_map>

namespace sq {

namespace {

// Only the 0x80..0x9F block differs from Latin-1.
constexpr std::array<char32_t, 32> kBlock80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

const std::unordered_map<char32_t, unsigned char>& ReverseBlock80() {
    static const auto table = [] {
        std::unordered_map<char32_t, unsigned char> t;
        for (unsigned i = 0; i < kBlock80.size(); ++i) {
            t.emplace(kBlock80[i], static_cast<unsigned char>(0x80 + i));
        }
        return t;
    }();
    return table;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace

char32_t Cp1252ToUnicode(unsigned char code) {
    if (code >= 0x80 && code < 0xA0) {
        return kBlock80[code - 0x80];
    }
    return code;
}

bool UnicodeToCp1252(char32_t codePoint, unsigned char& code) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        code = static_cast<unsigned char>(codePoint);
        return true;
    }
    const auto& reverse = ReverseBlock80();
    auto it = reverse.find(codePoint);
    if (it == reverse.end()) {
        return false;
    }
    code = it->second;
    return true;
}

std::string Cp1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        char32_t cp = lead;
        if (lead >= 0x80) {
            if ((lead & 0xE0) == 0xC0) {
                extra = 1;
                cp = lead & 0x1F;
            } else if ((lead & 0xF0) == 0xE0) {
                extra = 2;
                cp = lead & 0x0F;
            } else if ((lead & 0xF8) == 0xF0) {
                extra = 3;
                cp = lead & 0x07;
            } else {
                out.push_back('?');
                ++i;
                continue;
            }
        }
        bool valid = i + extra < text.size();
        for (std::size_t k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back('?');
            ++i;
            continue;
        }
        i += extra + 1;
        unsigned char code = 0;
        out.push_back(UnicodeToCp1252(cp, code) ? static_cast<char>(code) : '?');
    }
    return out;
}

unsigned char FoldCaseCp1252(unsigned char code) {
    if (code >= 'A' && code <= 'Z') {
        return static_cast<unsigned char>(code + 32);
    }
    if (code >= 0xC0 && code <= 0xDE && code != 0xD7) {
        return static_cast<unsigned char>(code + 32);
    }
    switch (code) {
    case 0x8A:
        return 0x9A; // S caron
    case 0x8C:
        return 0x9C; // OE
    case 0x8E:
        return 0x9E; // Z caron
    case 0x9F:
        return 0xFF; // Y diaeresis
    default:
        return code;
    }
}

std::string FoldCaseCp1252(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(FoldCaseCp1252(static_cast<unsigned char>(c)));
    }
    return out;
}

} // namespace sq
