#include "platform/TextFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <vector>

namespace sq {
namespace {

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    ForEachLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

TEST(ForEachLine, readsCrLfAndBareLfAlike) {
    using V = std::vector<std::string>;
    const struct {
        std::string_view text;
        V lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\n\r\nb\n", {"a", "", "b"}},
        {"a\rb\r\n", {"a\rb"}},
        {"last\r", {"last"}},
        {"a\r\nlast\r", {"a", "last"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.lines, Lines(c.text)) << c.text;
    }
}

TEST(WriteFileAtomically, replacesTheFileAndLeavesNoTemporaryBehind) {
    test::TempFolder dir;
    dir.Write("a.txt", "old");
    ASSERT_TRUE(WriteFileAtomically(dir / "a.txt", "new\r\n"));
    EXPECT_EQ("new\r\n", dir.Read("a.txt"));
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir.Path()),
                               std::filesystem::directory_iterator()));
}

TEST(WriteFileAtomically, aFailureKeepsTheOldFileAndSaysWhy) {
    test::TempFolder dir;
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(dir / "missing" / "a.txt", "x", &error));
    EXPECT_EQ("No such file or directory", error);

    // A folder where the file should go cannot be replaced by it.
    std::filesystem::create_directory(dir / "busy");
    dir.Write("busy/keep.txt", "kept");
    EXPECT_FALSE(WriteFileAtomically(dir / "busy", "x", &error));
    EXPECT_EQ("kept", dir.Read("busy/keep.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / ("busy.tmp-" + std::to_string(::getpid()))));
}

} // namespace
} // namespace sq
