// A file's bytes in memory, read once and then only pointed into: a bank is held this way.
//
// A regular file is mapped, private to this process and read-only, rather than copied: its
// pages are the system's file cache. Should the file be cut short while mapped (another
// program truncating it), what lay beyond its new end reads as zeros instead of stopping the
// program: the fault is caught and the lost pages are replaced by zero-filled ones.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace sq {

class FileBytes {
public:
    FileBytes() = default;
    // A copy of bytes already in memory.
    explicit FileBytes(std::string_view bytes);
    FileBytes(FileBytes&& other) noexcept;
    FileBytes& operator=(FileBytes&& other) noexcept;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes() { Release(); }

    std::string_view View() const noexcept { return {data_, size_}; }
    std::size_t size() const noexcept { return size_; }
    bool Mapped() const noexcept { return mapped_; }

    // The whole regular file at `path`; false, with `error` in UTF-8 when given, when it
    // cannot be opened or read or is no regular file. A file whose size the system does not
    // tell (it reports none) is read to its end instead.
    bool Read(const std::filesystem::path& path, std::string* error = nullptr);

private:
    void Release() noexcept;
    bool ReadToEnd(int fd, std::size_t hint, std::string* error);

    char* data_ = nullptr;
    std::size_t size_ = 0;
    bool mapped_ = false;
};

} // namespace sq
