// On an Italian desktop every word of a failure message is Italian: the program's own words,
// and the system's description of the error taken from the C library in the user's language.
#include "TrainerFixture.h"
#include "bank/cDocumento.h"
#include "platform/ErrorText.h"
#include "platform/ProcessStarter.h"
#include "platform/SystemLocale.h"
#include "shell/PrintHandOff.h"
#include "shell/SessionFile.h"
#include "state/ModGlobal.h"
#include "stats/StatisticsRemap.h"
#include "stats/cRecordBase.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <optional>
#include <system_error>

namespace sq {
namespace {

// Fixture for each test here: it points LC_ALL at it_IT.UTF-8, lets UseEnvironmentLocale apply it,
// and puts both the environment variable and the C locale back in TearDown.
class ItalianDesktop : public test::TrainerFixture {
protected:
    void SetUp() override {
        TrainerFixture::SetUp();
        const char* lcAll = std::getenv("LC_ALL");
        // An unset LC_ALL is kept apart from an empty one, so TearDown can unset it again rather
        // than leave it set to an empty string.
        oldLcAll_ = lcAll ? std::optional<std::string>(lcAll) : std::nullopt;
        // The string from setlocale may be overwritten by the next setlocale call, so it is copied
        // into a std::string before the locale is changed.
        oldLocale_ = std::setlocale(LC_ALL, nullptr);
        ::setenv("LC_ALL", "it_IT.UTF-8", 1);
        UseEnvironmentLocale();
        // An ASSERT in SetUp stops the test when the Italian locale cannot be selected, instead of
        // letting every expectation below fail on English text.
        ASSERT_STREQ("it_IT.UTF-8", std::setlocale(LC_MESSAGES, nullptr))
            << "the Italian locale is not installed: run scripts/install-deps";
    }
    void TearDown() override {
        // The C locale is restored before the variable, because the saved locale string already
        // holds every category.
        std::setlocale(LC_ALL, oldLocale_.c_str());
        if (oldLcAll_) {
            ::setenv("LC_ALL", oldLcAll_->c_str(), 1);
        } else {
            ::unsetenv("LC_ALL");
        }
        TrainerFixture::TearDown();
    }

private:
    std::optional<std::string> oldLcAll_;
    std::string oldLocale_;
};

// Only the language of messages is Italian. Numbers stay in the C locale, so 1.5 prints with a dot
// and not as 1,5, which keeps written files readable.
TEST_F(ItalianDesktop, theStartUpLocaleSpeaksItalianAndKeepsNumbersAndTheCharacterType) {
    EXPECT_EQ("File o directory non esistente", SystemErrorText(ENOENT));
    EXPECT_STREQ("C", std::setlocale(LC_NUMERIC, nullptr));
    char number[16];
    std::snprintf(number, sizeof number, "%.1f", 1.5);
    EXPECT_STREQ("1.5", number);

    // A character type the toolkit has already chosen stays.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    // A second call, made after LC_CTYPE was set by hand, must leave that character type alone and
    // still keep LC_MESSAGES Italian.
    UseEnvironmentLocale();
    EXPECT_STREQ("C.UTF-8", std::setlocale(LC_CTYPE, nullptr));
    EXPECT_STREQ("it_IT.UTF-8", std::setlocale(LC_MESSAGES, nullptr));
}

TEST_F(ItalianDesktop, failuresAreDescribedInItalian) {
    // Reading record 1 from a cRecordBase that was never opened throws. Its description joins the
    // program's Italian words to the C library's Italian text for the error.
    const auto closedStatistics = [] {
        try {
            cRecordBase().ReadRecord(1);
        } catch (const std::exception& e) {
            return DescribeError(e);
        }
        // Returned only if nothing was thrown, so the comparison below fails with a readable
        // value.
        return std::string("no error");
    };
    const struct {
        std::string description;
        std::string expected;
    } cases[] = {
        {DescribeError(Error("Quesito 3 senza argomento")), "Quesito 3 senza argomento"},
        {DescribeError(std::system_error(ENOENT, std::generic_category())),
         "File o directory non esistente"},
        {DescribeError(std::filesystem::filesystem_error(
             "cannot open", std::error_code(EACCES, std::generic_category()))),
         "Permesso negato"},
        {DescribeError(std::bad_alloc()), "memoria insufficiente"},
        {DescribeError(std::out_of_range("vector::_M_range_check")),
         "errore imprevisto del programma"},
        {closedStatistics(), "file delle statistiche non aperto: Descrittore di file errato"},
    };
    // Each case compares the described text. The internal text of std::out_of_range never reaches
    // the user; it is replaced by a generic Italian phrase.
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, c.description);
    }
}

// Each case makes one operation fail through its own path and expects exactly one message, with
// every word of it Italian.
TEST_F(ItalianDesktop, theMessagesOfFailedStartsSavesAndLoadsAreItalian) {
    const struct {
        const char* what;
        std::function<void()> fail;
        std::string message;
    } cases[] = {
        {"print wizard missing",
         [] {
             // An empty starter selects the real one, which cannot find StampinoVrx in the program
             // folder. The previous starter is handed back afterwards.
             auto previous = SetDetachedStarter({});
             // Marks a print as pending, so LaunchPendingPrint has something to start.
             g_bStampaInAttesa = true;
             LaunchPendingPrint();
             SetDetachedStarter(previous);
         },
         "Impossibile avviare il programma di stampa StampinoVrx: File o directory non esistente."},
        {"session saved onto a folder",
         [this] {
             g_oQuesiti = std::make_shared<cQuesiti>();
             // A folder already at the session's path makes the save fail with the system's "is a
             // directory" error.
             std::filesystem::create_directory(dir / "busy.test");
             SaveSessionFile(dir / "busy.test", 1);
         },
         "Errore inaspettato nella registrazione della sessione: \xC8 una directory."},
        {"session file missing",
         [this] { ShowMessage(ResumeMessage(ResumeSession(dir / "missing.test", {}))); },
         "Errore inaspettato nel caricamento della sessione: File o directory non esistente."},
        {"statistics that cannot follow a changed bank",
         [this] {
             WriteBank({"Uno"}, {test::Q(1), test::Q(2)});
             cDocumento before;
             before.LoadFromText(dir / "vrx2010.dat");
             before.InitializeRecordBase(dir / "vrx2010.dat.rec");
             cRecordBase records;
             records.OpenExisting(dir / "vrx2010.dat.rec");
             records.WriteRecord(1, {3, 0, 2, 1, 0});
             records.CloseRecordBase();
             KeepStatisticsWithBank(dir / "vrx2010.dat.rec", *before.Quesiti());
             // Drops any message the first, successful remap may have shown, so only the message
             // of the second remap is counted.
             shown.clear();
             // The journal of the remap cannot replace a folder.
             std::filesystem::create_directories(dir / "vrx2010.dat.rec.sig.new" / "inside");
             // Code 3 now comes first, so the record positions differ from the saved ones and the
             // statistics must be remapped.
             WriteBank({"Uno"}, {test::Q(3), test::Q(1), test::Q(2)});
             cDocumento after;
             after.LoadFromText(dir / "vrx2010.dat");
             KeepStatisticsWithBank(dir / "vrx2010.dat.rec", *after.Quesiti());
         },
         "Impossibile adattare le statistiche alla nuova banca dei quesiti: le statistiche non "
         "sono state modificate.\r\n\xC8 una directory"},
    };
    for (const auto& c : cases) {
        // Cleared before every case, so each case's count and text cover only its own message.
        shown.clear();
        c.fail();
        ASSERT_EQ(1u, shown.size()) << c.what;
        EXPECT_EQ(c.message, shown[0].text) << c.what;
    }
}

} // namespace
} // namespace sq
