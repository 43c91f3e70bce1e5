// A file's bytes in one buffer of their own, read without filling the buffer first: a bank is
// read whole and then only pointed into.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace sq {

class FileBytes {
public:
    FileBytes() = default;
    // A copy of bytes already in memory.
    explicit FileBytes(std::string_view bytes);

    std::string_view View() const noexcept { return {data_.get(), size_}; }
    std::size_t size() const noexcept { return size_; }

    // The whole regular file at `path`, read to its end (its size is only a hint); false, with
    // `error` in UTF-8 when given, when it cannot be opened or read or is no regular file.
    bool Read(const std::filesystem::path& path, std::string* error = nullptr);

private:
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
};

} // namespace sq
