#include "platform/FileSystem.h"

#include <system_error>

namespace sq {

bool cFileSystem::FileExists(const std::filesystem::path& path) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool cFileSystem::DeleteFile(const std::filesystem::path& path) const {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return !std::filesystem::exists(path, ec);
}

std::string cFileSystem::GetBaseName(const std::filesystem::path& path) const {
    return path.stem().string();
}

std::filesystem::path cFileSystem::GetTempFolder() const {
    std::error_code ec;
    auto folder = std::filesystem::temp_directory_path(ec);
    return ec ? std::filesystem::path("/tmp") : folder;
}

} // namespace sq
