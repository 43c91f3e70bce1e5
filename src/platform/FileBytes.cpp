#include "platform/FileBytes.h"

#include "platform/TextFile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace sq {

FileBytes::FileBytes(std::string_view bytes)
    : data_(std::make_unique_for_overwrite<char[]>(bytes.size())), size_(bytes.size()) {
    if (!bytes.empty()) {
        std::memcpy(data_.get(), bytes.data(), bytes.size());
    }
}

bool FileBytes::Read(const std::filesystem::path& path, std::string* error) {
    data_.reset();
    size_ = 0;
    const int fd = OpenRegularFile(path, error);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    std::size_t capacity = 1 << 16;
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        // One byte beyond the size, so that reaching the end needs no second buffer.
        capacity = static_cast<std::size_t>(info.st_size) + 1;
    }
    auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
    std::size_t used = 0;
    while (true) {
        if (used == capacity) {
            // The file grew while being read: read on into a larger buffer.
            auto larger = std::make_unique_for_overwrite<char[]>(capacity * 2);
            std::memcpy(larger.get(), buffer.get(), used);
            buffer = std::move(larger);
            capacity *= 2;
        }
        const ssize_t n = ::read(fd, buffer.get() + used, capacity - used);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int saved = errno;
            ::close(fd);
            if (error) {
                *error = std::strerror(saved);
            }
            errno = saved;
            return false;
        }
        if (n == 0) {
            break;
        }
        used += static_cast<std::size_t>(n);
    }
    ::close(fd);
    data_ = std::move(buffer);
    size_ = used;
    return true;
}

} // namespace sq
