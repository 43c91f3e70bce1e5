#include "TempFolder.h"

#include "platform/TextFile.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace sq::test {

TempFolder::TempFolder(std::string_view prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempFolder::Write(std::string_view name, std::string_view content) const {
    const auto file = path_ / name;
    std::ofstream out(file, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    return file;
}

std::string TempFolder::Read(std::string_view name) const {
    std::string content;
    ReadWholeFile(path_ / name, content);
    return content;
}

std::filesystem::path FixturePath(std::string_view name) {
    return std::filesystem::path(SQ_TEST_DATA) / name;
}

std::string ReadFixture(std::string_view name) {
    std::string content;
    if (!ReadWholeFile(FixturePath(name), content)) {
        throw std::runtime_error("missing fixture " + std::string(name));
    }
    return content;
}

} // namespace sq::test
