/*
 * Tests the print hand-off. HandOffTest writes the current test into miprint.tmp inside a per-user
 * private folder and marks a print as pending; LaunchPendingPrint then starts StampinoVrx once,
 * through a starter that can be replaced. The fixture points TMPDIR at a scratch folder, unsets
 * XDG_RUNTIME_DIR and records start requests instead of running programs. The cases cover the
 * 1000-question limit, the choice between the runtime folder and the temporary folder, refusal of
 * a folder other users can reach, a missing wizard, and the real starter passing its argument
 * unchanged.
 */
#include "shell/PrintHandOff.h"

#include "TrainerFixture.h"
#include "bank/cQuesiti.h"
#include "platform/ProcessStarter.h"
#include "state/ModGlobal.h"

#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace sq {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the length of a test (null unsets it).
class ScopedEnv {
public:
    // Remembers whether the variable existed and its old value; an existing empty value is kept
    // apart from an unset one.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        old_ = old ? old : "";
        Set(value);
    }
    // Puts the old value back, or unsets the variable when it did not exist before.
    ~ScopedEnv() { Set(had_ ? old_.c_str() : nullptr); }
    void Set(const char* value) const { value ? ::setenv(name_, value, 1) : ::unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object; every use here passes a
    // string literal.
    const char* name_;
    bool had_ = false;
    std::string old_;
};

class PrintHandOff : public test::TrainerFixture {
protected:
    void SetUp() override {
        TrainerFixture::SetUp();
        fs::create_directory(dir / "tmp");
        // Hand-off folders made under the temporary folder land inside the test's own directory,
        // where the test can inspect them.
        tmp_.Set((dir / "tmp").c_str());
        // The replacement starter records each request and reports success without running
        // anything.
        previousStarter_ = SetDetachedStarter([this](const ProcessRequest& r, std::string&) {
            started.push_back(r);
            return true;
        });
    }
    void TearDown() override {
        SetDetachedStarter(previousStarter_);
        TrainerFixture::TearDown();
    }

    // The private folder's name carries the effective user id, so a user with id 1000 gets
    // studiaquiz-1000.
    const std::string privateName = "studiaquiz-" + std::to_string(::geteuid());

    // Builds a test of codes 1..questions, each with correct answer 1, as the global test that
    // HandOffTest reads.
    void TestOf(int questions) {
        g_oQuesiti = std::make_shared<cQuesiti>();
        for (int code = 1; code <= questions; ++code) {
            g_oQuesiti->Add(code)->RispostaCorretta = 1;
        }
    }

    std::vector<ProcessRequest> started;

private:
    // Both members start by unsetting their variable, so every test begins without TMPDIR or
    // XDG_RUNTIME_DIR. SetUp then points TMPDIR at the scratch folder.
    ScopedEnv tmp_{"TMPDIR", nullptr};
    ScopedEnv runtime_{"XDG_RUNTIME_DIR", nullptr};
    ProcessStarterFn previousStarter_;
};

TEST_F(PrintHandOff, aThousandQuestionsAreHandedOffAndTheWizardStartsOnce) {
    TestOf(1000);
    // 1000 questions is still within the limit: no message is shown and the print stays pending.
    HandOffTest();
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(g_bStampaInAttesa);
    EXPECT_EQ(dir / "tmp" / privateName / "miprint.tmp", HandOffPath());
    // The folder is created with owner-only permissions (0700).
    EXPECT_EQ(fs::perms::owner_all, fs::status(dir / "tmp" / privateName).permissions());
    const std::string handOff = dir.Read("tmp/" + privateName + "/miprint.tmp");
    EXPECT_EQ(0u, handOff.find("studiaquiz VRX10 SaveFile\r\n"));
    // The saved position line, 0, comes just before the codes list 1;2;3;...
    EXPECT_NE(std::string::npos, handOff.find("\r\n0\r\n1;2;3;"));

    LaunchPendingPrint();
    // The first call cleared the pending flag, so this call starts nothing; exactly one request is
    // recorded.
    LaunchPendingPrint(); // nothing pending any more
    ASSERT_EQ(1u, started.size());
    EXPECT_EQ(dir / "StampinoVrx", started[0].program);
    // With answers mixed, the path goes to the wizard prefixed with "*". The next test shows that
    // keeping the answer order passes the path alone.
    EXPECT_EQ(std::vector<std::string>{"*" + HandOffPath().string()}, started[0].arguments);
    EXPECT_FALSE(g_bStampaInAttesa);
}

TEST_F(PrintHandOff, keepingTheAnswerOrderPassesTheBarePath) {
    g_bDontMixAnswers = true;
    EXPECT_EQ(std::vector<std::string>{HandOffPath().string()}, WizardLaunch().arguments);
}

TEST_F(PrintHandOff, moreThanAThousandQuestionsAreRefused) {
    // One question over the limit gives a warning; no file is written, and nothing is pending or
    // started.
    TestOf(1001);
    HandOffTest();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("E' possibile stampare solo fino a 1000 quesiti per volta.", shown[0].text);
    EXPECT_EQ(MessageIcon::Warning, shown[0].icon);
    EXPECT_FALSE(g_bStampaInAttesa);
    EXPECT_FALSE(fs::exists(HandOffPath()));
    LaunchPendingPrint();
    EXPECT_TRUE(started.empty());
}

TEST_F(PrintHandOff, theHandOffFolderIsTheUsersOwnUnderTheRuntimeFolderWhenThereIsOne) {
    fs::create_directory(dir / "run");
    // When XDG_RUNTIME_DIR is set, the private folder is made under it instead of under TMPDIR.
    ScopedEnv runtime("XDG_RUNTIME_DIR", (dir / "run").c_str());
    TestOf(2);
    HandOffTest();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(dir / "run" / privateName / "miprint.tmp", HandOffPath());
    EXPECT_TRUE(fs::exists(HandOffPath()));
    LaunchPendingPrint();
    ASSERT_EQ(1u, started.size());
    EXPECT_EQ(std::vector<std::string>{"*" + (dir / "run" / privateName / "miprint.tmp").string()},
              started[0].arguments);
}

// The folder's name taken in the shared temporary folder: another user's folder, or one of
// ours that others may write into, is never used; one they may only read is closed to them.
TEST_F(PrintHandOff, aHandOffFolderOthersCanReachIsRefusedAndNoWizardStarts) {
    const fs::path folder = dir / "tmp" / privateName;
    // Others can search the test directory, and tmp becomes world-writable with the sticky bit,
    // like a shared temporary folder.
    fs::permissions(dir.Path(), fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(dir / "tmp", fs::perms::all | fs::perms::sticky_bit);
    const bool asRoot = ::geteuid() == 0;
    // As root, a child process switches to user and group 65534 and makes the folder, so the
    // folder belongs to another user. Without root, the folder is our own but open to everyone.
    if (asRoot) {
        // Another user made it first, with a hand-off file of his own inside.
        const pid_t child = ::fork();
        if (child == 0) {
            const bool ok =
                ::setgid(65534) == 0 && ::setuid(65534) == 0 && ::mkdir(folder.c_str(), 0777) == 0;
            ::_exit(ok ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // The parent waits for the child and stops the test if the folder was not created.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    } else {
        fs::create_directory(folder);
        fs::permissions(folder, fs::perms::all);
    }
    TestOf(2);
    HandOffTest();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("Errore inaspettato nella registrazione della sessione: la cartella " +
                  folder.string() + " non \xE8 una cartella privata di questo utente.",
              shown[0].text);
    EXPECT_FALSE(g_bStampaInAttesa);
    // Nothing is written into a refused folder.
    EXPECT_FALSE(fs::exists(folder / "miprint.tmp"));
    LaunchPendingPrint();
    EXPECT_TRUE(started.empty());

    // Our own folder that others may only read (0755) is accepted, and its permissions are
    // narrowed to owner-only.
    fs::remove(folder);
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms(0755));
    shown.clear();
    HandOffTest();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(fs::perms::owner_all, fs::status(folder).permissions());
    EXPECT_TRUE(g_bStampaInAttesa);
}

TEST_F(PrintHandOff, aMissingWizardIsReportedAndNothingStaysPending) {
    // Uses the real starter; the test's program folder holds no StampinoVrx.
    SetDetachedStarter({}); // the real starter, on a program folder without the wizard
    TestOf(3);
    HandOffTest();
    LaunchPendingPrint();
    ASSERT_EQ(1u, shown.size());
    // Only the prefix is checked, because the rest is the system's description of the failure.
    EXPECT_EQ(0u, shown[0].text.find("Impossibile avviare il programma di stampa StampinoVrx: "))
        << shown[0].text;
    EXPECT_EQ(MessageIcon::Error, shown[0].icon);
    EXPECT_FALSE(g_bStampaInAttesa);
}

TEST_F(PrintHandOff, theRealStarterRunsTheProgramWithItsArgumentUntouched) {
    SetDetachedStarter({});
    // A stand-in wizard that writes its one argument beside itself.
    dir.Write("StampinoVrx", "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/argument\"\n");
    // owner_all makes the script executable for its owner.
    std::filesystem::permissions(dir / "StampinoVrx", std::filesystem::perms::owner_all);
    g_bStampaInAttesa = true;
    LaunchPendingPrint();
    // The program starts detached, so the test polls up to 200 times at 10 ms, about two seconds,
    // for the file to appear.
    for (int i = 0; i < 200 && !std::filesystem::exists(dir / "argument"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(shown.empty());
    // The path with its "*" prefix arrives as one single argument.
    EXPECT_EQ("*" + HandOffPath().string(), dir.Read("argument"));
}

} // namespace
} // namespace sq
