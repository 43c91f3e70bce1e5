#include "bank/RenderText.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace sq {

namespace {

bool EqualsNoCaseAt(std::string_view text, std::size_t pos, std::string_view pattern) {
    if (text.size() - pos < pattern.size()) {
        return false;
    }
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char a = text[pos + i];
        if (a >= 'A' && a <= 'Z') {
            a = static_cast<char>(a + 32);
        }
        if (a != pattern[i]) {
            return false;
        }
    }
    return true;
}

// The next place where `first` (a lower-case pattern's first character) may begin a match.
// find_first_of would call memchr once per character of the text; a first character without
// case, as "<" of every tag here, goes through a single memchr instead.
std::size_t FindStart(const std::string& text, char first, std::size_t from) {
    if (first < 'a' || first > 'z') {
        return text.find(first, from);
    }
    const char upper = static_cast<char>(first - 32);
    for (; from < text.size(); ++from) {
        if (text[from] == first || text[from] == upper) {
            return from;
        }
    }
    return std::string::npos;
}

// Every occurrence, left to right, of a lower-case ASCII pattern matched without regard to
// case; what a replacement writes is not looked at again.
void ReplaceNoCase(std::string& text, std::string_view pattern, std::string_view replacement) {
    const char first = pattern.front();
    std::string out;
    bool replaced = false;
    std::size_t copied = 0;
    std::size_t pos = FindStart(text, first, 0);
    while (pos != std::string::npos) {
        if (!EqualsNoCaseAt(text, pos, pattern)) {
            pos = FindStart(text, first, pos + 1);
            continue;
        }
        if (!replaced) {
            out.reserve(text.size() + 16);
            replaced = true;
        }
        out.append(text, copied, pos - copied);
        out.append(replacement);
        copied = pos + pattern.size();
        pos = FindStart(text, first, copied);
    }
    if (replaced) {
        out.append(text, copied, std::string::npos);
        text = std::move(out);
    }
}

void ReplaceChar(std::string& text, char from, std::string_view to) {
    if (text.find(from) == std::string::npos) {
        return;
    }
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (c == from) {
            out.append(to);
        } else {
            out.push_back(c);
        }
    }
    text = std::move(out);
}

void CollapseSpaces(std::string& text) {
    if (text.find("  ") == std::string::npos) {
        return;
    }
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != ' ' || out.empty() || out.back() != ' ') {
            out.push_back(c);
        }
    }
    text = std::move(out);
}

// Replacements in Windows-1252 bytes, in the order they are applied.
const std::array<std::pair<std::string_view, std::string_view>, 34> kEntities = {{
    {"&alpha;", "alfa"},
    {"&beta;", "beta"},
    {"&gamma;", "gamma"},
    {"&delta;", "delta"},
    {"&laquo;", "\xAB"},
    {"&raquo;", "\xBB"},
    {"&sect;", "\xA7"},
    {"&szlig;", "\xDF"},
    {"&yen;", "\xA5"},
    {"&times;", "\xD7"},
    {"&divide;", "\xF7"},
    {"&plusmn;", "\xB1"},
    {"&deg;", "\xB0"},
    {"&middot;", "\xB7"},
    {"&sup1;", "\xB9"},
    {"&sup2;", "\xB2"},
    {"&sup3;", "\xB3"},
    {"&gt;", ">"},
    {"&lt;", "<"},
    {"&le;", "<="},
    {"&ge;", ">="},
    {"&ne;", "<>"},
    {"&infin;", "[infinito]"},
    {"&amp;", "&"},
    {"&pound;", "\xA3"},
    {"&pi;", "[pi]"},
    {"&euro;", "\x80"},
    {"&#36;", "$"},
    {"&#64;", "@"},
    {"&copy;", "\xA9"},
    {"&rarr;", "-->"},
    {"&lambda;", "[lambda]"},
    {"&xi;", "[xi]"},
    {"&psi;", "[psi]"},
}};

constexpr std::size_t kAmpIndex = 23; // "&amp;", whose "&" later entities may still take

// The index of the entity that starts at `pos`, searching from `first`; -1 when none.
int EntityAt(std::string_view text, std::size_t pos, std::size_t first) {
    for (std::size_t i = first; i < kEntities.size(); ++i) {
        if (EqualsNoCaseAt(text, pos, kEntities[i].first)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The entities, replaced as if one after the other in table order, in a single pass. Entities
// cannot overlap (each runs from "&" to the first ";" and names hold neither), and what one
// writes holds no "&" or ";" and so makes no later entity, with one exception: the "&" that
// "&amp;" writes can begin an entity that comes after it in the table.
void ReplaceEntities(std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t amp = text.find('&', pos);
        if (amp == std::string::npos) {
            out.append(text, pos, std::string::npos);
            break;
        }
        out.append(text, pos, amp - pos);
        const int found = EntityAt(text, amp, 0);
        if (found < 0) {
            out.push_back('&');
            pos = amp + 1;
            continue;
        }
        const auto& [entity, replacement] = kEntities[static_cast<std::size_t>(found)];
        pos = amp + entity.size();
        if (static_cast<std::size_t>(found) != kAmpIndex) {
            out.append(replacement);
            continue;
        }
        // "&amp;" followed by the rest of a later entity: "&amp;pound;" ends as the pound sign.
        // Appended rather than `"&" + ...`: GCC 12 at -O3 gives a false -Wrestrict on that form.
        std::string joined = "&";
        joined += text.substr(pos, 10);
        const int later = EntityAt(joined, 0, kAmpIndex + 1);
        if (later < 0) {
            out.push_back('&');
        } else {
            out.append(kEntities[static_cast<std::size_t>(later)].second);
            pos += kEntities[static_cast<std::size_t>(later)].first.size() - 1;
        }
    }
    text = std::move(out);
}

constexpr char kEllipsis = '\x85';
constexpr char kLeftDoubleQuote = '\x93';
constexpr char kRightDoubleQuote = '\x94';

} // namespace

std::string RenderText(std::string_view input) {
    std::string text(input);
    if (text.find('<') != std::string::npos) {
        ReplaceNoCase(text, "<u>", "<<");
        ReplaceNoCase(text, "</u>", ">>");
    }
    CollapseSpaces(text);
    ReplaceChar(text, kEllipsis, "...");
    if (text.find('<') != std::string::npos) {
        ReplaceNoCase(text, "<br>", "\r\n");
    }
    if (text.find('&') != std::string::npos) {
        ReplaceEntities(text);
    }
    ReplaceChar(text, kLeftDoubleQuote, "\"");
    ReplaceChar(text, kRightDoubleQuote, "\"");
    return text;
}

std::string TrimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

namespace {

bool IsAt(std::string_view text, std::size_t pos, std::string_view pattern) {
    return pos <= text.size() && EqualsNoCaseAt(text, pos, pattern);
}

// RenderText makes its replacements one kind after the other, and a few rare neighbours make
// one kind's result part of another's match: "<u>" written as "<<" before "/u>" or "br>"
// (or "br</u>"), and "</u>" written as ">>" after "<br". The one pass leaves texts holding
// them to RenderText.
bool IsChainedTag(std::string_view text, std::size_t pos) {
    if (IsAt(text, pos, "<u>")) {
        const std::size_t next = pos + 3;
        return IsAt(text, next, "/u>") ||
               (IsAt(text, next, "br") &&
                (IsAt(text, next + 2, ">") || IsAt(text, next + 2, "</u>")));
    }
    return IsAt(text, pos, "</u>") && pos >= 3 && IsAt(text, pos - 3, "<br");
}

// The display pass reads the text sixteen bytes at a time and copies each block whole until
// one holds a byte it must do more with. The vectors are the compiler's own: one SIMD compare
// a byte value where the machine has SIMD, plain code where it does not.
constexpr std::size_t kBlock = 16;
using Block = char __attribute__((vector_size(kBlock)));

constexpr Block Splat(char c) {
    return Block{c, c, c, c, c, c, c, c, c, c, c, c, c, c, c, c};
}

// The place of the first byte in `p[0..16)` that begins markup: a tag or an entity, the
// ellipsis, a typographic quote, or a space followed by another (so `p[16]` is read too);
// 16 when none does.
std::size_t FirstMarkup(const char* p) {
    Block here;
    Block next;
    std::memcpy(&here, p, kBlock);
    std::memcpy(&next, p + 1, kBlock);
    const Block marked = (here == Splat('<')) | (here == Splat('&')) | (here == Splat(kEllipsis)) |
                         (here == Splat(kLeftDoubleQuote)) | (here == Splat(kRightDoubleQuote)) |
                         ((here == Splat(' ')) & (next == Splat(' ')));
    std::uint64_t halves[2];
    std::memcpy(halves, &marked, kBlock);
    for (std::size_t half = 0; half < 2; ++half) {
        if (halves[half] != 0) {
            const int bits = std::endian::native == std::endian::little
                                 ? std::countr_zero(halves[half])
                                 : std::countl_zero(halves[half]);
            return 8 * half + static_cast<std::size_t>(bits) / 8;
        }
    }
    return kBlock;
}

} // namespace

std::string RenderDisplayText(std::string_view input) {
    // Trimmed first: no replacement writes a space and no markup holds one, so the spaces at
    // the ends are those of the display text.
    std::size_t begin = 0;
    std::size_t end = input.size();
    while (begin < end && input[begin] == ' ') {
        ++begin;
    }
    while (end > begin && input[end - 1] == ' ') {
        --end;
    }
    if (begin == end) {
        return {};
    }
    const std::string_view text = input.substr(begin, end - begin);
    const std::size_t size = text.size();
    const char* const in = text.data();
    // Sized so that a whole block may always be written at the end of what is written: the
    // text's length and a block, grown only for the replacements longer than what they
    // replace (the ellipsis, "&infin;").
    std::string result(size + kBlock, '\0');
    char* to = result.data();
    // `piece` in place of `replaced` characters of the text, `left` of which remain after them.
    auto put = [&result, &to](std::string_view piece, std::size_t replaced, std::size_t left) {
        if (piece.size() > replaced) {
            const auto written = static_cast<std::size_t>(to - result.data());
            if (written + piece.size() + left + kBlock > result.size()) {
                result.resize(written + piece.size() + left + kBlock);
                to = result.data() + written;
            }
        }
        std::memcpy(to, piece.data(), piece.size());
        to += piece.size();
    };
    char last[kBlock + 1]; // the end of the text, the zero bytes after it no markup
    std::size_t pos = 0;
    while (pos < size) {
        const char* from = in + pos;
        std::size_t span = kBlock;
        if (size - pos <= kBlock) {
            span = size - pos;
            std::memset(last, 0, sizeof last);
            std::memcpy(last, from, span);
            from = last;
        }
        const std::size_t plain = FirstMarkup(from);
        std::memcpy(to, from, kBlock);
        if (plain >= span) {
            to += span;
            pos += span;
            continue;
        }
        to += plain;
        pos += plain;
        switch (in[pos]) {
        case ' ':
            // The text ends in no space, so the run ends inside it.
            *to++ = ' ';
            while (in[++pos] == ' ') {
            }
            break;
        case '<':
            if (IsChainedTag(text, pos)) {
                return TrimSpaces(RenderText(input));
            }
            if (IsAt(text, pos, "<u>")) {
                put("<<", 3, 0);
                pos += 3;
            } else if (IsAt(text, pos, "</u>")) {
                put(">>", 4, 0);
                pos += 4;
            } else if (IsAt(text, pos, "<br>")) {
                put("\r\n", 4, 0);
                pos += 4;
            } else {
                *to++ = '<';
                ++pos;
            }
            break;
        case kEllipsis:
            ++pos;
            put("...", 1, size - pos);
            break;
        case kLeftDoubleQuote:
        case kRightDoubleQuote:
            *to++ = '"';
            ++pos;
            break;
        default: { // '&'
            const int found = EntityAt(text, pos, 0);
            if (found < 0) {
                *to++ = '&';
                ++pos;
                break;
            }
            const auto& [entity, replacement] = kEntities[static_cast<std::size_t>(found)];
            pos += entity.size();
            if (static_cast<std::size_t>(found) != kAmpIndex) {
                put(replacement, entity.size(), size - pos);
                break;
            }
            // "&amp;" followed by the rest of a later entity: "&amp;pound;" ends as the pound
            // sign.
            std::string joined = "&";
            joined.append(text.substr(pos, 10));
            const int later = EntityAt(joined, 0, kAmpIndex + 1);
            if (later < 0) {
                *to++ = '&';
            } else {
                const auto& [rest, laterReplacement] = kEntities[static_cast<std::size_t>(later)];
                pos += rest.size() - 1;
                put(laterReplacement, entity.size() + rest.size() - 1, size - pos);
            }
            break;
        }
        }
    }
    result.resize(static_cast<std::size_t>(to - result.data()));
    return result;
}

} // namespace sq
