// Numbers as the bank file and the session files write them: decimal, optionally signed,
// spaces allowed around, within 32 bits. Anything else "does not convert".
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sq {

std::optional<std::int32_t> ParseNumber(std::string_view text);

} // namespace sq
