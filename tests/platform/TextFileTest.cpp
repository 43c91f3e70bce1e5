#include "platform/TextFile.h"

#include "TempFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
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
        {"last\r", {"last\r"}},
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
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir.Path()),
                               std::filesystem::directory_iterator()));
}

namespace fs = std::filesystem;

constexpr uid_t kOtherUser = 65534; // nobody

fs::perms Mode(const fs::path& path) {
    return fs::symlink_status(path).permissions();
}

// A folder like the shared temporary folder: anyone may write, each keeps his own entries.
fs::path SharedFolder(const test::TempFolder& dir) {
    const fs::path shared = dir / "shared";
    fs::permissions(dir.Path(), fs::perms::others_exec, fs::perm_options::add);
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    return shared;
}

// Plants a symbolic link as another user would: made by a child that has become that user
// when the test runs as root, by the test itself otherwise. True when another user owns it.
bool PlantLink(const fs::path& target, const fs::path& link) {
    if (::geteuid() != 0) {
        fs::create_symlink(target, link);
        return false;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        const bool ok = ::setgid(kOtherUser) == 0 && ::setuid(kOtherUser) == 0 &&
                        ::symlink(target.c_str(), link.c_str()) == 0;
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    struct stat info {};
    return ::lstat(link.c_str(), &info) == 0 && info.st_uid == kOtherUser;
}

TEST(WriteFileAtomically, aLinkPlantedAtTheOldTemporaryNameRedirectsNothing) {
    test::TempFolder dir;
    const fs::path shared = SharedFolder(dir);
    const fs::path victim = dir.Write("victim", "precious");
    const fs::path target = shared / "miprint.tmp";
    // The name the temporary file used to have: the target's, ".tmp-" and the process id.
    fs::path planted = target;
    planted += ".tmp-" + std::to_string(::getpid());
    PlantLink(victim, planted);

    std::string error;
    ASSERT_TRUE(WriteFileAtomically(target, "mine", &error)) << error;
    EXPECT_EQ("mine", dir.Read("shared/miprint.tmp"));
    EXPECT_EQ("precious", dir.Read("victim"));
    EXPECT_TRUE(fs::is_symlink(planted)); // not ours to remove
    EXPECT_EQ(2, std::distance(fs::directory_iterator(shared), fs::directory_iterator()));
}

TEST(WriteFileAtomically, aLinkAnotherUserPlantedAtTheTargetInASharedFolderIsRefused) {
    test::TempFolder dir;
    const fs::path shared = SharedFolder(dir);
    const fs::path victim = dir.Write("victim", "precious");
    if (!PlantLink(victim, shared / "miprint.tmp")) {
        GTEST_SKIP() << "only a test run as root can plant a link as another user";
    }
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(shared / "miprint.tmp", "mine", &error));
    EXPECT_NE(std::string::npos, error.find("collegamento simbolico di un altro utente")) << error;
    EXPECT_EQ("precious", dir.Read("victim"));
    EXPECT_TRUE(fs::is_symlink(shared / "miprint.tmp"));
}

TEST(WriteFileAtomically, keepsTheFilesPermissionsAndWritesThroughTheUsersOwnLink) {
    test::TempFolder dir;
    const fs::path secret = dir.Write("secret.test", "old");
    fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(WriteFileAtomically(secret, "new"));
    EXPECT_EQ("new", dir.Read("secret.test"));
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write, Mode(secret));

    // A link of the user's own, also in a shared folder, is written through and stays a link.
    const fs::path shared = SharedFolder(dir);
    fs::create_symlink("../secret.test", shared / "link.test");
    ASSERT_TRUE(WriteFileAtomically(shared / "link.test", "through"));
    EXPECT_TRUE(fs::is_symlink(shared / "link.test"));
    EXPECT_EQ("through", dir.Read("secret.test"));
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write, Mode(secret));

    // A new file takes the usual permissions of the user's new files.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(WriteFileAtomically(dir / "fresh.test", "x"));
    ::umask(mask);
    EXPECT_EQ(fs::perms(0644), Mode(dir / "fresh.test"));
}

TEST(WriteFileAtomically, replacesOnlyRegularFiles) {
    test::TempFolder dir;
    ASSERT_EQ(0, ::mkfifo((dir / "fifo").c_str(), 0644));
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(dir / "fifo", "x", &error));
    EXPECT_EQ("non \xC3\xA8 un file normale", error);
    EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
}

TEST(ReadWholeFile, readsOnlyRegularFilesToTheirEndWithinTheLimit) {
    test::TempFolder dir;
    fs::create_directory(dir / "folder");
    ASSERT_EQ(0, ::mkfifo((dir / "fifo").c_str(), 0644));
    dir.Write("ten", "0123456789");
    const struct {
        fs::path path;
        std::size_t limit;
        bool read;
        const char* error;
    } cases[] = {
        {dir / "folder", kNoSizeLimit, false, "Is a directory"},
        {dir / "fifo", kNoSizeLimit, false, "non \xC3\xA8 un file normale"}, // at once
        {"/dev/zero", kNoSizeLimit, false, "non \xC3\xA8 un file normale"},
        {dir / "missing", kNoSizeLimit, false, "No such file or directory"},
        {dir / "ten", 10, true, ""},
        {dir / "ten", 9, false, "file troppo grande (oltre 9 byte)"},
    };
    for (const auto& c : cases) {
        std::string content = "stale";
        std::string error;
        EXPECT_EQ(c.read, ReadWholeFile(c.path, content, &error, c.limit)) << c.path;
        EXPECT_EQ(c.error, error) << c.path;
        if (c.read) {
            EXPECT_EQ("0123456789", content);
        }
    }
    // A file whose size the system gives as 0 is still read to its end.
    std::string status;
    ASSERT_TRUE(ReadWholeFile("/proc/self/status", status));
    EXPECT_NE(std::string::npos, status.find("Pid:"));
}

} // namespace
} // namespace sq
