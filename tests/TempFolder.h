// One temporary folder per test, removed with the test; it also serves as the program folder.
// The benchmarks keep their generated banks in one too.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sq::test {

class TempFolder {
public:
    explicit TempFolder(std::string_view prefix = "sqtest");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    // Writes bytes as they are (callers write "\r\n" themselves).
    std::filesystem::path Write(std::string_view name, std::string_view content) const;
    std::string Read(std::string_view name) const;

private:
    std::filesystem::path path_;
};

// A fixture file of tests/data, as bytes.
std::string ReadFixture(std::string_view name);
std::filesystem::path FixturePath(std::string_view name);

} // namespace sq::test
