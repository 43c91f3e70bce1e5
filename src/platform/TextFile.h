// Reading and writing the system's text files: 8-bit bytes kept as they are, CR LF written,
// CR LF and bare LF read alike. A user file is always replaced atomically.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sq {

inline constexpr std::string_view kLineEnd = "\r\n";

// The whole file into `content`; false when it cannot be opened or read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& content);

// Calls fn(line) for every line of `text`, without its line end. A last line without a line
// end still counts, and loses a lone CR like the others; the empty text has no lines.
template <typename Fn> void ForEachLine(std::string_view text, Fn&& fn) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        fn(line);
        start = next;
    }
}

// Writes `content` beside `path`, flushes it to the disk and renames it over `path`, so that
// a crash never leaves a half-written file in place of a good one. On failure the old file
// is untouched and `error` (when given) holds the system's description of the failure.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                         std::string* error = nullptr);

} // namespace sq
