#include "platform/Places.h"

#include "TempFolder.h"
#include "platform/ProgramFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace sq {
namespace {

namespace fs = std::filesystem;

// Points the program folder and $XDG_DATA_HOME at a scratch prefix, and puts them back after.
class PlacesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* xdg = std::getenv("XDG_DATA_HOME")) {
            savedXdg_ = xdg;
        }
        ::setenv("XDG_DATA_HOME", (dir_ / "xdg").c_str(), 1);
    }
    void TearDown() override {
        SetProgramFolder({});
        SetUserDataFolder({});
        if (savedXdg_.empty()) {
            ::unsetenv("XDG_DATA_HOME");
        } else {
            ::setenv("XDG_DATA_HOME", savedXdg_.c_str(), 1);
        }
    }
    // <prefix>/bin with <prefix>/share/studiaquiz holding the bank, as a package installs it.
    fs::path Install() {
        fs::create_directories(dir_ / "usr/bin");
        fs::create_directories(dir_ / "usr/share/studiaquiz/img");
        dir_.Write("usr/share/studiaquiz/vrx2010.dat", "bank");
        SetProgramFolder(dir_ / "usr/bin");
        return dir_ / "usr/share/studiaquiz";
    }

    test::TempFolder dir_;
    std::string savedXdg_;
};

TEST_F(PlacesTest, aBuildFolderKeepsEverythingBesideTheExecutables) {
    fs::create_directories(dir_ / "build/bin");
    SetProgramFolder(dir_ / "build/bin");
    EXPECT_EQ(dir_ / "build/bin", ShippedFolder());
    EXPECT_EQ(dir_ / "build/bin", UserDataFolder());
    EXPECT_EQ(dir_ / "build/bin/vrx2010.dat", BankPath("vrx2010.dat"));
    EXPECT_EQ(dir_ / "build/bin/vrx2010.dat.rec", UserFilePath("vrx2010.dat.rec"));
    EXPECT_EQ(dir_ / "build/bin/img/dom7.gif", PicturePath("dom7.gif"));
    EXPECT_FALSE(fs::exists(dir_ / "xdg"));
}

TEST_F(PlacesTest, anInstalledProgramReadsTheShareFolderAndWritesInTheUsersDataFolder) {
    const fs::path share = Install();
    const fs::path data = dir_ / "xdg/StudiaQuiz";
    EXPECT_EQ(share, ShippedFolder());
    EXPECT_EQ(share / "vrx2010.dat", BankPath("vrx2010.dat"));
    EXPECT_EQ(share / "img/dom7.gif", PicturePath("dom7.gif"));
    EXPECT_EQ(data / "vrx2010.dat.rec", UserFilePath("vrx2010.dat.rec"));
    EXPECT_EQ(data / "vrx2010.log", UserFilePath("vrx2010.log"));

    struct stat st {};
    ASSERT_EQ(0, ::stat(data.c_str(), &st));
    EXPECT_EQ(0700u, st.st_mode & 0777u);
}

TEST_F(PlacesTest, withoutXdgDataHomeTheDataFolderIsUnderHome) {
    Install();
    ::unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string savedHome = home != nullptr ? home : "";
    ::setenv("HOME", (dir_ / "home").c_str(), 1);
    EXPECT_EQ(dir_ / "home/.local/share/StudiaQuiz", UserDataFolder());
    EXPECT_TRUE(fs::is_directory(dir_ / "home/.local/share/StudiaQuiz"));
    ::setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(PlacesTest, aBankTheUserImportedIsPreferredToTheShippedOne) {
    Install();
    ASSERT_EQ(dir_ / "xdg/StudiaQuiz", UserDataFolder());
    dir_.Write("xdg/StudiaQuiz/vrx2010.dat", "corrected");
    EXPECT_EQ(dir_ / "xdg/StudiaQuiz/vrx2010.dat", BankPath("vrx2010.dat"));
    EXPECT_EQ(dir_ / "xdg/StudiaQuiz/c123.dat", UserFilePath("c123.dat"));
}

} // namespace
} // namespace sq
