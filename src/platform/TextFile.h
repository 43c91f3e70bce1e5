// Reading and writing the system's text files: 8-bit bytes kept as they are, CR LF written,
// CR LF and bare LF read alike. A user file is always replaced atomically.
#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

namespace sq {

inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr std::size_t kNoSizeLimit = std::numeric_limits<std::size_t>::max();

// The whole file into `content`; false when it cannot be opened or read, when it is not a
// regular file (a folder, a FIFO, a device: these are never opened in a way that could block)
// or when it holds more than `limit` bytes. The size the system reports is only a hint: the
// file is read to its end. `error` (when given) gets the description of the failure, in UTF-8.
bool ReadWholeFile(const std::filesystem::path& path, std::string& content,
                   std::string* error = nullptr, std::size_t limit = kNoSizeLimit);

// Everything an open descriptor gives until its end (standard input, a pipe), at most `limit`
// bytes; false, with `error`, on a read error or beyond the limit.
bool ReadWholeDescriptor(int fd, std::string& content, std::string* error = nullptr,
                         std::size_t limit = kNoSizeLimit);

// Opens a regular file for reading without ever blocking on a FIFO or a device; -1 (with
// `error`) for anything else. The descriptor is the caller's to close.
int OpenRegularFile(const std::filesystem::path& path, std::string* error = nullptr);

// Calls fn(line) for every line of `text`, without its line end. A last line without a line
// end still counts; the empty text has no lines.
template <typename Fn> void ForEachLine(std::string_view text, Fn&& fn) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        if (end < text.size() && !line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        fn(line);
        start = next;
    }
}

// Writes `content` beside the file, flushes it to the disk and renames it over the file, so
// that a crash never leaves a half-written file in place of a good one. The temporary file
// gets an unpredictable name and is created exclusively, so nothing planted in the folder can
// redirect the write. The file keeps its permissions; a symbolic link at `path` is written
// through to its target and stays a link, unless another user planted it in a shared folder
// (sticky and writable by all), which is refused. Only regular files are replaced. On failure
// the old file is untouched and `error` (when given) holds the description, in UTF-8.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                         std::string* error = nullptr);

} // namespace sq
