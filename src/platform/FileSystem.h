// The program's one file-system service: what the windows and the test builder ask of the file
// system by name (exists, delete, base name, temporary folder).
#pragma once

#include <filesystem>
#include <string>

namespace sq {

class cFileSystem {
public:
    bool FileExists(const std::filesystem::path& path) const;
    // Deletes the file, read-only or not; a missing file is no error. False when it stays.
    bool DeleteFile(const std::filesystem::path& path) const;
    // The file name without folder and without its last extension.
    std::string GetBaseName(const std::filesystem::path& path) const;
    std::filesystem::path GetTempFolder() const;
};

// Makes `folder` a folder only this user can enter (0700), creating it when missing. An
// existing one must be a real folder (not a link), ours, and writable by nobody else; one that
// others may only read is closed to them. False, with `error` in UTF-8, otherwise.
bool MakePrivateFolder(const std::filesystem::path& folder, std::string* error = nullptr);

} // namespace sq
