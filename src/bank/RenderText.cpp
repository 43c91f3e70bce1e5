#include "bank/RenderText.h"

#include <array>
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

// Every occurrence, left to right, of a lower-case ASCII pattern matched without regard to
// case; what a replacement writes is not looked at again.
void ReplaceNoCase(std::string& text, std::string_view pattern, std::string_view replacement) {
    const char first = pattern.front();
    const char starts[3] = {first, first >= 'a' && first <= 'z' ? static_cast<char>(first - 32) : first,
                            '\0'};
    std::string out;
    bool replaced = false;
    std::size_t copied = 0;
    std::size_t pos = text.find_first_of(starts);
    while (pos != std::string::npos) {
        if (!EqualsNoCaseAt(text, pos, pattern)) {
            pos = text.find_first_of(starts, pos + 1);
            continue;
        }
        if (!replaced) {
            out.reserve(text.size() + 16);
            replaced = true;
        }
        out.append(text, copied, pos - copied);
        out.append(replacement);
        copied = pos + pattern.size();
        pos = text.find_first_of(starts, copied);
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
    {"&alpha;", "alfa"},     {"&beta;", "beta"},       {"&gamma;", "gamma"},
    {"&delta;", "delta"},    {"&laquo;", "\xAB"},      {"&raquo;", "\xBB"},
    {"&sect;", "\xA7"},      {"&szlig;", "\xDF"},      {"&yen;", "\xA5"},
    {"&times;", "\xD7"},     {"&divide;", "\xF7"},     {"&plusmn;", "\xB1"},
    {"&deg;", "\xB0"},       {"&middot;", "\xB7"},     {"&sup1;", "\xB9"},
    {"&sup2;", "\xB2"},      {"&sup3;", "\xB3"},       {"&gt;", ">"},
    {"&lt;", "<"},           {"&le;", "<="},           {"&ge;", ">="},
    {"&ne;", "<>"},          {"&infin;", "[infinito]"}, {"&amp;", "&"},
    {"&pound;", "\xA3"},     {"&pi;", "[pi]"},         {"&euro;", "\x80"},
    {"&#36;", "$"},          {"&#64;", "@"},           {"&copy;", "\xA9"},
    {"&rarr;", "-->"},       {"&lambda;", "[lambda]"}, {"&xi;", "[xi]"},
    {"&psi;", "[psi]"},
}};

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
        for (const auto& [entity, replacement] : kEntities) {
            ReplaceNoCase(text, entity, replacement);
        }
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

} // namespace sq
