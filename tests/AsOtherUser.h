// Root may write any file: what needs a refused write runs, for the object's lifetime, as
// another user (nobody). Given a folder, that user may read it but write nothing in it.
#pragma once

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace sq::test {

class AsOtherUser {
public:
    explicit AsOtherUser(const std::filesystem::path& readableFolder = {})
        : root_(::geteuid() == 0) {
        if (!readableFolder.empty()) {
            std::filesystem::permissions(readableFolder, std::filesystem::perms(0755));
        }
        if (root_) {
            EXPECT_EQ(0, ::setegid(65534));
            EXPECT_EQ(0, ::seteuid(65534));
        }
    }
    ~AsOtherUser() {
        if (root_) {
            EXPECT_EQ(0, ::seteuid(0));
            EXPECT_EQ(0, ::setegid(0));
        }
    }
    AsOtherUser(const AsOtherUser&) = delete;
    AsOtherUser& operator=(const AsOtherUser&) = delete;

private:
    bool root_;
};

} // namespace sq::test
