// Numbers as the bank file and the session files write them: decimal, optionally signed,
// spaces allowed around, within 32 bits. Anything else "does not convert".
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sq {

std::optional<std::int32_t> ParseNumber(std::string_view text);

// Flags as the session files and the preferences store them: "True" or "False" in any case,
// or a number (not 0 is true), spaces allowed around. Anything else is unreadable.
std::optional<bool> ParseFlag(std::string_view text);
inline const char* FlagText(bool value) {
    return value ? "True" : "False";
}

} // namespace sq
