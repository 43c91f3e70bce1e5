#include "platform/Places.h"

#include "platform/ProgramFolder.h"

#include <cstdlib>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace sq {

namespace {

namespace fs = std::filesystem;

constexpr const char* kShareFolder = "share/studiaquiz";
constexpr const char* kUserFolder = "StudiaQuiz";

fs::path& UserDataOverride() {
    static fs::path folder;
    return folder;
}

// An installed program: <prefix>/bin/Studiaquiz beside <prefix>/share/studiaquiz.
fs::path InstalledShareFolder() {
    const fs::path program = ProgramFolder();
    if (program.filename() != "bin") {
        return {};
    }
    std::error_code ec;
    fs::path share = program.parent_path() / kShareFolder;
    return fs::is_directory(share, ec) ? share : fs::path();
}

fs::path XdgDataHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return xdg;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return fs::path(home) / ".local" / "share";
    }
    return {};
}

bool Writable(const fs::path& folder) {
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// Creates every missing level; the last one is for the user alone.
fs::path EnsurePrivateFolder(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        fs::create_directories(folder.parent_path(), ec);
        if (::mkdir(folder.c_str(), 0700) != 0 && !fs::is_directory(folder, ec)) {
            return {};
        }
    }
    return folder;
}

} // namespace

fs::path ShippedFolder() {
    fs::path share = InstalledShareFolder();
    return share.empty() ? ProgramFolder() : share;
}

fs::path UserDataFolder() {
    // A program folder that holds the shipped files and can be written keeps everything beside
    // the executables; a user who has statistics beside a build goes on using them there.
    if (InstalledShareFolder().empty() && Writable(ProgramFolder())) {
        return ProgramFolder();
    }
    if (!UserDataOverride().empty()) {
        return EnsurePrivateFolder(UserDataOverride());
    }
    const fs::path base = XdgDataHome();
    return base.empty() ? fs::path() : EnsurePrivateFolder(base / kUserFolder);
}

fs::path BankPath(const std::string& bankFileName) {
    std::error_code ec;
    const fs::path data = UserDataFolder();
    if (!data.empty() && fs::is_regular_file(data / bankFileName, ec)) {
        return data / bankFileName;
    }
    return ShippedFolder() / bankFileName;
}

fs::path UserFilePath(const std::string& fileName) {
    const fs::path data = UserDataFolder();
    return (data.empty() ? ShippedFolder() : data) / fileName;
}

fs::path ProgramPath(const std::string& fileName) {
    return ProgramFolder() / fileName;
}

fs::path PicturePath(const std::string& pictureFileName) {
    return ShippedFolder() / "img" / pictureFileName;
}

void SetUserDataFolder(const fs::path& folder) {
    UserDataOverride() = folder;
}

} // namespace sq
