#include "platform/ProgramFolder.h"

#include <system_error>

namespace sq {

namespace {
std::filesystem::path& Override() {
    static std::filesystem::path folder;
    return folder;
}
} // namespace

std::filesystem::path ProgramFolder() {
    if (!Override().empty()) {
        return Override();
    }
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return std::filesystem::current_path(ec);
    }
    return exe.parent_path();
}

void SetProgramFolder(const std::filesystem::path& folder) {
    Override() = folder;
}

} // namespace sq
