#include "shell/PrintHandOff.h"

#include "TrainerFixture.h"
#include "bank/cQuesiti.h"
#include "platform/ProcessStarter.h"
#include "state/ModGlobal.h"

#include <cstdlib>
#include <thread>

namespace sq {
namespace {

class PrintHandOff : public test::TrainerFixture {
protected:
    void SetUp() override {
        TrainerFixture::SetUp();
        const char* old = std::getenv("TMPDIR");
        oldTmp_ = old ? old : "";
        std::filesystem::create_directory(dir / "tmp");
        ::setenv("TMPDIR", (dir / "tmp").c_str(), 1);
        previousStarter_ = SetDetachedStarter([this](const ProcessRequest& r, std::string&) {
            started.push_back(r);
            return true;
        });
    }
    void TearDown() override {
        SetDetachedStarter(previousStarter_);
        if (oldTmp_.empty()) {
            ::unsetenv("TMPDIR");
        } else {
            ::setenv("TMPDIR", oldTmp_.c_str(), 1);
        }
        TrainerFixture::TearDown();
    }

    void TestOf(int questions) {
        g_oQuesiti = std::make_shared<cQuesiti>();
        for (int code = 1; code <= questions; ++code) {
            g_oQuesiti->Add(code)->RispostaCorretta = 1;
        }
    }

    std::vector<ProcessRequest> started;

private:
    std::string oldTmp_;
    ProcessStarterFn previousStarter_;
};

TEST_F(PrintHandOff, aThousandQuestionsAreHandedOffAndTheWizardStartsOnce) {
    TestOf(1000);
    HandOffTest();
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(g_bStampaInAttesa);
    EXPECT_EQ(dir / "tmp" / "miprint.tmp", HandOffPath());
    const std::string handOff = dir.Read("tmp/miprint.tmp");
    EXPECT_EQ(0u, handOff.find("studiaquiz VRX10 SaveFile\r\n"));
    EXPECT_NE(std::string::npos, handOff.find("\r\n0\r\n1;2;3;"));

    LaunchPendingPrint();
    LaunchPendingPrint(); // nothing pending any more
    ASSERT_EQ(1u, started.size());
    EXPECT_EQ(dir / "StampinoVrx", started[0].program);
    EXPECT_EQ(std::vector<std::string>{"*" + HandOffPath().string()}, started[0].arguments);
    EXPECT_FALSE(g_bStampaInAttesa);
}

TEST_F(PrintHandOff, keepingTheAnswerOrderPassesTheBarePath) {
    g_bDontMixAnswers = true;
    EXPECT_EQ(std::vector<std::string>{HandOffPath().string()}, WizardLaunch().arguments);
}

TEST_F(PrintHandOff, moreThanAThousandQuestionsAreRefused) {
    TestOf(1001);
    HandOffTest();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("E' possibile stampare solo fino a 1000 quesiti per volta.", shown[0].text);
    EXPECT_EQ(MessageIcon::Warning, shown[0].icon);
    EXPECT_FALSE(g_bStampaInAttesa);
    EXPECT_FALSE(std::filesystem::exists(dir / "tmp" / "miprint.tmp"));
    LaunchPendingPrint();
    EXPECT_TRUE(started.empty());
}

TEST_F(PrintHandOff, aMissingWizardIsReportedAndNothingStaysPending) {
    SetDetachedStarter({}); // the real starter, on a program folder without the wizard
    TestOf(3);
    HandOffTest();
    LaunchPendingPrint();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(0u, shown[0].text.find("Impossibile avviare il programma di stampa StampinoVrx: "))
        << shown[0].text;
    EXPECT_EQ(MessageIcon::Error, shown[0].icon);
    EXPECT_FALSE(g_bStampaInAttesa);
}

TEST_F(PrintHandOff, theRealStarterRunsTheProgramWithItsArgumentUntouched) {
    SetDetachedStarter({});
    // A stand-in wizard that writes its one argument beside itself.
    dir.Write("StampinoVrx", "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/argument\"\n");
    std::filesystem::permissions(dir / "StampinoVrx", std::filesystem::perms::owner_all);
    g_bStampaInAttesa = true;
    LaunchPendingPrint();
    for (int i = 0; i < 200 && !std::filesystem::exists(dir / "argument"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ("*" + HandOffPath().string(), dir.Read("argument"));
}

} // namespace
} // namespace sq
