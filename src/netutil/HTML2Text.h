// HTML to readable plain text in one pass: tags dropped, a few of them turned into line breaks,
// paragraph breaks, list numbers or bullets, table rows laid out on lines, character entities
// decoded, scripts and comments skipped, runs of white space collapsed. Input and output are
// Windows-1252 bytes; line breaks are CR LF.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace sq {

// Told how far the conversion has got (characters done, total), at most once every
// kHtmlProgressStep characters, so that a window can keep itself responsive.
using HtmlProgress = std::function<void(std::size_t done, std::size_t total)>;
inline constexpr std::size_t kHtmlProgressStep = 4096;

std::string HtmlToText(std::string_view html, const HtmlProgress& progress = {});

// The text of a character entity, given its name between "&" and ";"; empty when unknown.
std::string EntityText(std::string_view name);

} // namespace sq
