#include "bank/RenderText.h"

#include "bank/ModEncoding.h"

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
constexpr std::array<std::pair<std::string_view, std::string_view>, 34> kEntities = {{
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

// The entities by the character after "&" (folded to lower case), each list in table order:
// the display pass looks an entity up in a list of at most five.
struct EntityList {
    std::array<std::uint8_t, 6> entities{};
    std::size_t count = 0;
};

constexpr std::array<EntityList, 128> kEntitiesByStart = [] {
    std::array<EntityList, 128> lists{};
    for (std::size_t i = 0; i < kEntities.size(); ++i) {
        auto& list = lists[static_cast<unsigned char>(kEntities[i].first[1])];
        list.entities[list.count++] = static_cast<std::uint8_t>(i);
    }
    return lists;
}();

// EntityAt, looking only at the entities that begin with the character after the "&".
int FindEntity(std::string_view text, std::size_t pos, std::size_t first) {
    if (text.size() - pos < 2) {
        return -1;
    }
    auto start = static_cast<unsigned char>(text[pos + 1]);
    if (start >= 'A' && start <= 'Z') {
        start += 32;
    }
    if (start >= kEntitiesByStart.size()) {
        return -1;
    }
    const EntityList& list = kEntitiesByStart[start];
    for (std::size_t k = 0; k < list.count; ++k) {
        const std::size_t i = list.entities[k];
        if (i >= first && EqualsNoCaseAt(text, pos, kEntities[i].first)) {
            return static_cast<int>(i);
        }
    }
    return -1;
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

constexpr std::size_t kBlock = 16;

// The entities' replacements, each in a whole block so that it is copied in one move.
struct PaddedText {
    std::array<char, kBlock> bytes{};
    std::size_t size = 0;
};

constexpr std::array<PaddedText, kEntities.size()> kPaddedReplacements = [] {
    std::array<PaddedText, kEntities.size()> padded{};
    for (std::size_t i = 0; i < kEntities.size(); ++i) {
        const std::string_view replacement = kEntities[i].second;
        for (std::size_t k = 0; k < replacement.size(); ++k) {
            padded[i].bytes[k] = replacement[k];
        }
        padded[i].size = replacement.size();
    }
    return padded;
}();

enum class Tag { kNone, kOpenUnderline, kCloseUnderline, kBreak };

// The tag that begins at `pos`, a "<".
Tag TagAt(std::string_view text, std::size_t pos) {
    const std::size_t left = text.size() - pos;
    // Exact for letters: only 'U' and 'u' give 'u' with the case bit set, and so on.
    auto letterAt = [&text, pos](std::size_t k, char lower) {
        return (text[pos + k] | 0x20) == lower;
    };
    if (left >= 3 && letterAt(1, 'u') && text[pos + 2] == '>') {
        return Tag::kOpenUnderline;
    }
    if (left >= 4 && text[pos + 3] == '>') {
        if (text[pos + 1] == '/' && letterAt(2, 'u')) {
            return Tag::kCloseUnderline;
        }
        if (letterAt(1, 'b') && letterAt(2, 'r')) {
            return Tag::kBreak;
        }
    }
    return Tag::kNone;
}

// The display pass reads the text sixteen bytes at a time and copies each block whole until
// one holds a byte it must do more with. The vectors are GCC's and Clang's own: SIMD compares
// where the machine has them, plain code where it does not.
using Block = char __attribute__((vector_size(kBlock)));

constexpr Block Splat(char c) {
    return Block{c, c, c, c, c, c, c, c, c, c, c, c, c, c, c, c};
}

// The sixteen bytes at `p` with their typographic quotes made plain, and the place of the
// first that begins markup: a tag or an entity, the ellipsis, or a space followed by another
// (so `p[16]` is read too); 16 when none does.
struct ScannedBlock {
    Block bytes;
    std::size_t plain;
};

[[gnu::always_inline]] inline ScannedBlock ScanBlock(const char* p) {
    Block here;
    Block next;
    std::memcpy(&here, p, kBlock);
    std::memcpy(&next, p + 1, kBlock);
    const Block quotes = (here == Splat(kLeftDoubleQuote)) | (here == Splat(kRightDoubleQuote));
    const Block marked = (here == Splat('<')) | (here == Splat('&')) | (here == Splat(kEllipsis)) |
                         ((here == Splat(' ')) & (next == Splat(' ')));
    ScannedBlock block{(here & ~quotes) | (Splat('"') & quotes), kBlock};
    std::uint64_t halves[2];
    std::memcpy(halves, &marked, kBlock);
    for (std::size_t half = 0; half < 2; ++half) {
        if (halves[half] != 0) {
            const int bits = std::endian::native == std::endian::little
                                 ? std::countr_zero(halves[half])
                                 : std::countl_zero(halves[half]);
            block.plain = 8 * half + static_cast<std::size_t>(bits) / 8;
            break;
        }
    }
    return block;
}

// The display text of `input`, whose spaces at both ends stop at `begin` and `end`. With
// `kReadablePast`, a block and a byte more may be read after `end` (whatever they hold).
template <bool kReadablePast>
std::string RenderTrimmed(std::string_view input, std::size_t begin, std::size_t end) {
    const std::string_view text = input.substr(begin, end - begin);
    const std::size_t size = text.size();
    const char* const in = text.data();
    // Sized so that a whole block may always be written at the end of what is written: the
    // text's length and a block, grown only for the replacements longer than what they
    // replace (the ellipsis, "&infin;").
    std::string result(size + kBlock, '\0');
    char* to = result.data();
    // Room for `more` characters than the text's own: the rare replacements longer than what
    // they replace.
    auto grow = [&result, &to](std::size_t more) {
        const auto written = static_cast<std::size_t>(to - result.data());
        result.resize(result.size() + more);
        to = result.data() + written;
    };
    // The replacement of the entity `index` in place of `replaced` characters of the text.
    auto putEntity = [&grow, &to](std::size_t index, std::size_t replaced) {
        const PaddedText& piece = kPaddedReplacements[index];
        if (piece.size > replaced) {
            grow(piece.size - replaced);
        }
        std::memcpy(to, piece.bytes.data(), kBlock);
        to += piece.size;
    };
    // The end of the text, followed by zero bytes, which are no markup.
    [[maybe_unused]] char last[kBlock + 1];
    std::size_t pos = 0;
    while (pos < size) {
        const char* from = in + pos;
        std::size_t span = kBlock;
        if (size - pos <= kBlock) {
            span = size - pos;
            if constexpr (!kReadablePast) {
                std::memset(last, 0, sizeof last);
                std::memcpy(last, from, span);
                from = last;
            }
        }
        const auto [bytes, plain] = ScanBlock(from);
        std::memcpy(to, &bytes, kBlock);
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
        case '<': {
            const Tag tag = TagAt(text, pos);
            if (tag == Tag::kNone) {
                *to++ = '<';
                ++pos;
                break;
            }
            if (tag != Tag::kBreak && IsChainedTag(text, pos)) {
                return TrimSpaces(RenderText(input));
            }
            // Each tag is longer than what it becomes.
            std::memcpy(to,
                        tag == Tag::kBreak           ? "\r\n"
                        : tag == Tag::kOpenUnderline ? "<<"
                                                     : ">>",
                        2);
            to += 2;
            pos += tag == Tag::kOpenUnderline ? 3 : 4;
            break;
        }
        case kEllipsis:
            grow(2);
            std::memcpy(to, "...", 3);
            to += 3;
            ++pos;
            break;
        default: { // '&'
            const int found = FindEntity(text, pos, 0);
            if (found < 0) {
                *to++ = '&';
                ++pos;
                break;
            }
            const std::string_view entity = kEntities[static_cast<std::size_t>(found)].first;
            pos += entity.size();
            if (static_cast<std::size_t>(found) != kAmpIndex) {
                putEntity(static_cast<std::size_t>(found), entity.size());
                break;
            }
            // "&amp;" followed by the rest of a later entity: "&amp;pound;" ends as the pound
            // sign.
            std::string joined = "&";
            joined.append(text.substr(pos, 10));
            const int later = FindEntity(joined, 0, kAmpIndex + 1);
            if (later < 0) {
                *to++ = '&';
            } else {
                const std::string_view rest = kEntities[static_cast<std::size_t>(later)].first;
                pos += rest.size() - 1;
                putEntity(static_cast<std::size_t>(later), entity.size() + rest.size() - 1);
            }
            break;
        }
        }
    }
    result.resize(static_cast<std::size_t>(to - result.data()));
    return result;
}

// The first and the last place of the text without its spaces at both ends; equal when the
// text holds nothing else.
std::pair<std::size_t, std::size_t> Trimmed(std::string_view text) {
    std::size_t end = text.size();
    // A stored value is padded with up to two spaces, a count no branch predicts.
    if (end >= 2) {
        end -= text[end - 1] == ' ' ? 1 : 0;
        end -= text[end - 1] == ' ' ? 1 : 0;
    }
    while (end > 0 && text[end - 1] == ' ') {
        --end;
    }
    std::size_t begin = 0;
    while (begin < end && text[begin] == ' ') {
        ++begin;
    }
    return {begin, end};
}

} // namespace

// Trimmed first: no replacement writes a space and no markup holds one, so the spaces at the
// ends are those of the display text.
std::string RenderDisplayText(std::string_view text) {
    const auto [begin, end] = Trimmed(text);
    return begin == end ? std::string() : RenderTrimmed<false>(text, begin, end);
}

std::string DisplayTextOfField(std::string_view stored) {
    if (stored.size() < 5) {
        return {}; // no whole group: the empty field of most notes, hints and passages
    }
    thread_local std::string decoded; // its storage serves every call
    DecodeFieldInto(stored, decoded);
    const std::size_t size = decoded.size();
    decoded.append(kBlock + 1, '\0');
    const std::string_view text(decoded.data(), size);
    const auto [begin, end] = Trimmed(text);
    return begin == end ? std::string() : RenderTrimmed<true>(text, begin, end);
}

} // namespace sq
