/*
 * Turns bank and session text into 32-bit numbers and flags. ParseNumber converts up to nine bare
 * digits at once; any other text is trimmed of blanks, one leading "+" is dropped, and from_chars
 * must consume the rest whole. ParseFlag checks "true" and "false" first, then accepts any number.
 */
#include "bank/ParseNumber.h"

#include "bank/TextFields.h"

#include <charconv>

namespace sq {

namespace {

// `lower` must already be lower case; only ASCII capitals in `text` are folded.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c =
            text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lower[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<bool> ParseFlag(std::string_view text) {
    text = TrimBlanks(text);
    if (EqualsIgnoringCase(text, "true")) {
        return true;
    }
    if (EqualsIgnoringCase(text, "false")) {
        return false;
    }
    // from_chars rejects a leading "+", so it is removed by hand.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value != 0;
}

std::optional<std::int32_t> ParseNumber(std::string_view text) {
    // The usual case, a few plain digits, at once: a bank holds four numbers a question.
    if (!text.empty() && text.size() <= 9) {
        std::int32_t value = 0; // nine digits stay below 2^31
        std::size_t digits = 0;
        for (; digits < text.size() && text[digits] >= '0' && text[digits] <= '9'; ++digits) {
            value = value * 10 + (text[digits] - '0');
        }
        // A sign or blank falls to the slow path: " 42" trims to "42".
        if (digits == text.size()) {
            return value;
        }
    }
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Stops "+-5" from parsing as -5.
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Out-of-range text such as "2147483648" gives an error code, so it does not convert.
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace sq
