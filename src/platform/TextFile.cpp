#include "platform/TextFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace sq {

namespace {

// The system's description of the failure, as the caller shows it beside its own words.
bool Fail(std::string* error, int code = errno) {
    if (error) {
        *error = std::strerror(code);
    }
    errno = code;
    return false;
}

bool FailWith(std::string* error, const std::string& description, int code) {
    if (error) {
        *error = description;
    }
    errno = code;
    return false;
}

constexpr const char* kNotRegular = "non \xC3\xA8 un file normale";

std::string TooLarge(std::size_t limit) {
    return limit >= (std::size_t{1} << 20)
               ? "file troppo grande (oltre " + std::to_string(limit >> 20) + " MB)"
               : "file troppo grande (oltre " + std::to_string(limit) + " byte)";
}

} // namespace

int OpenRegularFile(const std::filesystem::path& path, std::string* error) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        Fail(error);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int saved = errno;
        ::close(fd);
        Fail(error, saved);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        if (S_ISDIR(info.st_mode)) {
            Fail(error, EISDIR);
        } else {
            FailWith(error, kNotRegular, EINVAL);
        }
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool ReadWholeDescriptor(int fd, std::string& content, std::string* error, std::size_t limit) {
    content.clear();
    constexpr std::size_t kChunk = 1 << 16;
    while (true) {
        // Fills what the caller reserved before growing, so a file read with its size as a
        // hint is read into one buffer.
        const std::size_t used = content.size();
        const std::size_t room = content.capacity() > used ? content.capacity() - used : kChunk;
        content.resize(used + room);
        const ssize_t n = ::read(fd, content.data() + used, room);
        if (n < 0) {
            content.resize(used);
            if (errno == EINTR) {
                continue;
            }
            return Fail(error);
        }
        content.resize(used + static_cast<std::size_t>(n));
        if (content.size() > limit) {
            content.clear();
            return FailWith(error, TooLarge(limit), EFBIG);
        }
        if (n == 0) {
            return true;
        }
    }
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& content, std::string* error,
                   std::size_t limit) {
    const int fd = OpenRegularFile(path, error);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        const auto hint = static_cast<unsigned long long>(info.st_size);
        if (hint > limit) {
            ::close(fd);
            return FailWith(error, TooLarge(limit), EFBIG);
        }
        std::string reserved;
        reserved.reserve(static_cast<std::size_t>(hint) + 1);
        content.swap(reserved);
    }
    const bool read = ReadWholeDescriptor(fd, content, error, limit);
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return read;
}

namespace {

// A folder anyone may write to, sticky so that each user keeps his own entries: the shared
// temporary folder is one.
bool IsSharedFolder(const struct stat& folder) {
    return (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
}

// A link is followed when it is ours, when its folder is not shared, or when it belongs to the
// folder's owner: the rule the kernel applies to links in shared folders.
bool TrustedLink(const std::filesystem::path& link, const struct stat& info) {
    if (info.st_uid == ::geteuid()) {
        return true;
    }
    std::filesystem::path folder = link.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    struct stat folderInfo {};
    if (::stat(folder.c_str(), &folderInfo) != 0) {
        return false;
    }
    return !IsSharedFolder(folderInfo) || folderInfo.st_uid == info.st_uid;
}

// The file a write to `path` must replace: `path` itself, or the end of the chain of links
// that starts there. `info` gets that file's state when it exists.
bool ResolveTarget(const std::filesystem::path& path, std::filesystem::path& target, bool& exists,
                   struct stat& info, std::string* error) {
    std::filesystem::path current = path;
    for (int hop = 0; hop < 40; ++hop) {
        if (::lstat(current.c_str(), &info) != 0) {
            // Missing: a new file. Any other failure shows up when the temporary is created.
            exists = false;
            target = current;
            return true;
        }
        if (!S_ISLNK(info.st_mode)) {
            exists = true;
            target = current;
            return true;
        }
        if (!TrustedLink(current, info)) {
            return FailWith(error,
                            "collegamento simbolico di un altro utente in una cartella "
                            "condivisa: " +
                                current.string(),
                            EPERM);
        }
        std::error_code ec;
        const std::filesystem::path next = std::filesystem::read_symlink(current, ec);
        if (ec) {
            return Fail(error, ec.value());
        }
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return Fail(error, ELOOP);
}

std::string RandomSuffix() {
    static constexpr std::string_view kAlphabet =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
    std::string suffix;
    for (int i = 0; i < 12; ++i) {
        suffix.push_back(kAlphabet[pick(device)]);
    }
    return suffix;
}

} // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                         std::string* error) {
    std::filesystem::path target;
    bool exists = false;
    struct stat old {};
    if (!ResolveTarget(path, target, exists, old, error)) {
        return false;
    }
    if (exists && !S_ISREG(old.st_mode)) {
        return S_ISDIR(old.st_mode) ? Fail(error, EISDIR) : FailWith(error, kNotRegular, EINVAL);
    }
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = target;
        temp += ".tmp-" + RandomSuffix();
        // O_EXCL refuses any name that exists, a planted link included.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    exists ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST) {
            return Fail(error);
        }
    }
    if (fd < 0) {
        return Fail(error);
    }
    auto abandon = [&](int code) {
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(error, code);
    };
    if (exists) {
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            // Keeps the owner and group where the system lets us; a failure changes nothing.
            [[maybe_unused]] const int ignored = ::fchown(fd, old.st_uid, old.st_gid);
        }
        if (::fchmod(fd, old.st_mode & 07777) != 0) {
            return abandon(errno);
        }
    }
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return abandon(errno);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (::fsync(fd) != 0) {
        return abandon(errno);
    }
    if (::close(fd) != 0) {
        const int saved = errno;
        ::unlink(temp.c_str());
        return Fail(error, saved);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int saved = errno;
        ::unlink(temp.c_str());
        return Fail(error, saved);
    }
    return true;
}

} // namespace sq
