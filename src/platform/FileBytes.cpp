#include "platform/FileBytes.h"

#include "platform/TextFile.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace sq {

namespace {

// The mapped ranges a bus error may hit, readable from the signal handler without a lock.
struct MappedRange {
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::uintptr_t> end{0};
};
constexpr std::size_t kMaxMappings = 64;
std::array<MappedRange, kMaxMappings> g_ranges;
struct sigaction g_previous {};
std::uintptr_t g_pageSize = 4096; // read before the handler is installed

bool InMappedRange(std::uintptr_t address) {
    for (const auto& range : g_ranges) {
        const std::uintptr_t begin = range.begin.load(std::memory_order_acquire);
        if (begin != 0 && address >= begin && address < range.end.load()) {
            return true;
        }
    }
    return false;
}

// A page of a mapped file that is no longer there becomes a page of zeros; any other bus
// error goes where it went before. Only a system call is made here (mmap is one on Linux).
void OnBusError(int signal, siginfo_t* info, void* context) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    if (InMappedRange(address)) {
        void* start = reinterpret_cast<void*>(address & ~(g_pageSize - 1));
        if (::mmap(start, g_pageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
            MAP_FAILED) {
            return;
        }
    }
    if (g_previous.sa_flags & SA_SIGINFO) {
        if (g_previous.sa_sigaction) {
            g_previous.sa_sigaction(signal, info, context);
            return;
        }
    } else if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN) {
        g_previous.sa_handler(signal);
        return;
    }
    // The default action, when the faulting access runs again.
    ::signal(SIGBUS, SIG_DFL);
}

void InstallBusErrorHandler() {
    static std::once_flag once;
    std::call_once(once, [] {
        g_pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &g_previous);
    });
}

// A slot for the range, or false when every slot is taken (the file is then copied).
bool Register(const char* data, std::size_t size) {
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    for (auto& range : g_ranges) {
        std::uintptr_t expected = 0;
        if (range.begin.load() == 0 && range.end.compare_exchange_strong(expected, begin + size)) {
            range.begin.store(begin, std::memory_order_release);
            return true;
        }
    }
    return false;
}

void Unregister(const char* data) {
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    for (auto& range : g_ranges) {
        if (range.begin.load() == begin) {
            range.begin.store(0, std::memory_order_release);
            range.end.store(0);
            return;
        }
    }
}

bool Failed(std::string* error, int code) {
    if (error) {
        *error = std::strerror(code);
    }
    errno = code;
    return false;
}

} // namespace

FileBytes::FileBytes(std::string_view bytes) {
    if (!bytes.empty()) {
        data_ = new char[bytes.size()];
        std::memcpy(data_, bytes.data(), bytes.size());
        size_ = bytes.size();
    }
}

FileBytes::FileBytes(FileBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, false)) {}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        mapped_ = std::exchange(other.mapped_, false);
    }
    return *this;
}

void FileBytes::Release() noexcept {
    if (mapped_) {
        Unregister(data_);
        ::munmap(data_, size_);
    } else {
        delete[] data_;
    }
    data_ = nullptr;
    size_ = 0;
    mapped_ = false;
}

bool FileBytes::Read(const std::filesystem::path& path, std::string* error) {
    Release();
    const int fd = OpenRegularFile(path, error);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int saved = errno;
        ::close(fd);
        return Failed(error, saved);
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    bool done = false;
    if (size > 0) {
        InstallBusErrorHandler();
        void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (map != MAP_FAILED) {
            if (Register(static_cast<char*>(map), size)) {
                data_ = static_cast<char*>(map);
                size_ = size;
                mapped_ = true;
                done = true;
            } else {
                ::munmap(map, size);
            }
        }
    }
    if (!done) {
        done = ReadToEnd(fd, size, error);
    }
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return done;
}

bool FileBytes::ReadToEnd(int fd, std::size_t hint, std::string* error) {
    std::string content;
    content.reserve(hint + 1);
    if (!ReadWholeDescriptor(fd, content, error)) {
        return false;
    }
    *this = FileBytes(content);
    return true;
}

} // namespace sq
