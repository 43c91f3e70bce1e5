#include "platform/FileBytes.h"

#include "TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace sq {
namespace {

TEST(FileBytes, holdsTheWholeFileOrSaysWhyNot) {
    test::TempFolder dir;
    const std::string content(3 * 4096 + 17, 'x');
    FileBytes bytes;
    ASSERT_TRUE(bytes.Read(dir.Write("bank.dat", content)));
    EXPECT_TRUE(bytes.Mapped());
    EXPECT_EQ(content, bytes.View());

    EXPECT_TRUE(bytes.Read(dir.Write("empty.dat", "")));
    EXPECT_EQ("", bytes.View());

    // A file the system gives no size for is read to its end.
    ASSERT_TRUE(bytes.Read("/proc/self/status"));
    EXPECT_FALSE(bytes.Mapped());
    EXPECT_NE(std::string_view::npos, bytes.View().find("VmRSS"));

    std::string error;
    EXPECT_FALSE(bytes.Read(dir.Path(), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(bytes.Read(dir / "missing.dat", &error));
    EXPECT_EQ("", bytes.View());
}

TEST(FileBytes, aFileCutShortWhileMappedReadsAsZerosBeyondItsNewEnd) {
    test::TempFolder dir;
    std::string content;
    for (int i = 0; content.size() < 5 * 4096; ++i) {
        content += "QD:riga " + std::to_string(i) + "\r\n";
    }
    const auto path = dir.Write("bank.dat", content);
    FileBytes bytes;
    ASSERT_TRUE(bytes.Read(path));
    ASSERT_TRUE(bytes.Mapped());

    std::filesystem::resize_file(path, 100);
    const std::string_view view = bytes.View();
    ASSERT_EQ(content.size(), view.size());
    EXPECT_EQ(content.substr(0, 100), view.substr(0, 100));
    EXPECT_EQ(std::string(view.size() - 4096, '\0'), view.substr(4096));

    // Other mappings stay as they were.
    FileBytes other;
    ASSERT_TRUE(other.Read(dir.Write("other.dat", content)));
    EXPECT_EQ(content, other.View());
}

} // namespace
} // namespace sq
