#include "stats/StatisticsRemap.h"

#include "TrainerFixture.h"
#include "bank/ModEncoding.h"
#include "bank/cDocumento.h"
#include "compose/BuildTest.h"
#include "state/ModGlobal.h"
#include "stats/AnswerCodeMap.h"
#include "stats/cRecordBase.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace sq {
namespace {

namespace fs = std::filesystem;

// One question of a bank written by the tests: plain texts, scrambled on writing.
struct Question {
    int id = 0;
    int topic = 1;
    std::string text;
    std::vector<std::string> answers;
};

Question Make(int id, int topic = 1) {
    const std::string n = std::to_string(id);
    return {id, topic, "Domanda numero " + n, {"A" + n, "B" + n, "C" + n, "D" + n}};
}

struct Bank {
    std::vector<std::string> topics = {"Storia", "Geografia"};
    std::vector<Question> questions;
    bool dashes = false;
};

// 101..103 in topic 1, 104 and 105 in topic 2.
Bank BaseBank() {
    Bank bank;
    for (int id = 101; id <= 105; ++id) {
        bank.questions.push_back(Make(id, id <= 103 ? 1 : 2));
    }
    return bank;
}

// The statistics every old question carries, told apart by its official number.
cRecordSpec StatsOf(int id) {
    if (id == 0) {
        return {};
    }
    return {id, 0, id % 7, id % 5, cRecordSpec::kMarcataErrata};
}

class StatisticsRemapTest : public test::TrainerFixture {
protected:
    fs::path Rec() const { return dir / "vrx2010.dat.rec"; }

    void Write(const Bank& bank) {
        std::string text;
        for (const auto& topic : bank.topics) {
            text += "AM:" + topic + "\r\n";
        }
        for (const auto& q : bank.questions) {
            text += "QI:" + std::to_string(q.id) + "," + std::to_string(q.topic) + ",1,1\r\n";
            text += "QD:" + EncodeField(q.text, bank.dashes) + "\r\n";
            for (std::size_t a = 0; a < q.answers.size(); ++a) {
                text += "R" + std::to_string(a + 1) + ":" + EncodeField(q.answers[a], bank.dashes) +
                        "\r\n";
            }
        }
        dir.Write("vrx2010.dat", text);
    }

    // What a test build does: load the bank, keep the statistics with it.
    StatisticsOutcome Load() {
        cDocumento doc;
        doc.LoadFromText(dir / "vrx2010.dat");
        return KeepStatisticsWithBank(Rec(), *doc.Quesiti());
    }

    // The bank written, its statistics recorded and its fingerprints taken.
    void StartWith(const Bank& bank) {
        Write(bank);
        cRecordBase file;
        ASSERT_TRUE(file.CreateNew(Rec()));
        for (std::size_t i = 0; i < bank.questions.size(); ++i) {
            file.WriteRecord(static_cast<std::int32_t>(i) + 1, StatsOf(bank.questions[i].id));
        }
        file.CloseRecordBase();
        EXPECT_EQ(StatisticsUpdate::Adopted, Load().update);
        EXPECT_TRUE(shown.empty());
    }

    // The statistics file, record by record.
    std::vector<cRecordSpec> Records() const {
        cRecordBase file;
        EXPECT_TRUE(file.OpenExisting(Rec()));
        std::vector<cRecordSpec> records;
        const auto count = fs::file_size(Rec()) / cRecordBase::kRecordLength;
        for (std::uint64_t n = 1; n <= count; ++n) {
            records.push_back(file.ReadRecord(static_cast<std::int32_t>(n)));
        }
        return records;
    }

    static std::vector<cRecordSpec> Expected(const std::vector<int>& oldIds) {
        std::vector<cRecordSpec> records;
        for (int id : oldIds) {
            records.push_back(StatsOf(id));
        }
        return records;
    }
};

struct BankEdit {
    const char* name;
    void (*edit)(Bank&);
    StatisticsUpdate update;
    std::vector<int> statsOf; // per new code: the old question whose statistics it holds, 0 none
    int kept, corrected, added, dropped;
};

const BankEdit kEdits[] = {
    {"insertAtTop",
     [](Bank& b) { b.questions.insert(b.questions.begin(), Make(100)); },
     StatisticsUpdate::Remapped,
     {0, 101, 102, 103, 104, 105},
     5,
     0,
     1,
     0},
    {"removeOne",
     [](Bank& b) { b.questions.erase(b.questions.begin() + 2); },
     StatisticsUpdate::Remapped,
     {101, 102, 104, 105},
     4,
     0,
     0,
     1},
    {"swapTwo",
     [](Bank& b) { std::swap(b.questions[1], b.questions[3]); },
     StatisticsUpdate::Remapped,
     {101, 104, 103, 102, 105},
     5,
     0,
     0,
     0},
    {"textCorrectedInPlace",
     [](Bank& b) { b.questions[2].text = "Domanda numero 103, corretta"; },
     StatisticsUpdate::Adopted,
     {101, 102, 103, 104, 105},
     5,
     1,
     0,
     0},
    {"textCorrectedBelowAnInsertion",
     [](Bank& b) {
         b.questions[2].text = "Domanda numero 103, corretta";
         b.questions.insert(b.questions.begin(), Make(100));
     },
     StatisticsUpdate::Remapped,
     {0, 101, 102, 103, 104, 105},
     5,
     1,
     1,
     0},
    {"answerCorrectedBelowAnInsertion",
     [](Bank& b) {
         b.questions[3].answers[1] = "B104 corretta";
         b.questions.insert(b.questions.begin(), Make(100, 2));
     },
     StatisticsUpdate::Remapped,
     {0, 101, 102, 103, 104, 105},
     5,
     1,
     1,
     0},
    {"topicRenamed",
     [](Bank& b) { b.topics[0] = "Storia d'Italia"; },
     StatisticsUpdate::Adopted,
     {101, 102, 103, 104, 105},
     5,
     0,
     0,
     0},
    {"reEncodedWithDashes",
     [](Bank& b) { b.dashes = true; },
     StatisticsUpdate::Unchanged,
     {101, 102, 103, 104, 105},
     0,
     0,
     0,
     0},
};

class BankEditTest : public StatisticsRemapTest, public ::testing::WithParamInterface<BankEdit> {};

TEST_P(BankEditTest, everyQuestionKeepsItsStatistics) {
    const BankEdit& edit = GetParam();
    const Bank before = BaseBank();
    StartWith(before);
    const std::string oldBytes = dir.Read("vrx2010.dat.rec");
    Bank after = before;
    edit.edit(after);
    Write(after);

    const StatisticsOutcome outcome = Load();
    EXPECT_EQ(edit.update, outcome.update);
    EXPECT_EQ(Expected(edit.statsOf), Records());
    if (edit.update == StatisticsUpdate::Remapped) {
        EXPECT_EQ(edit.kept, outcome.match.sameText + outcome.match.sameNumber);
        EXPECT_EQ(edit.corrected, outcome.match.sameNumber);
        EXPECT_EQ(edit.added, outcome.match.Added());
        EXPECT_EQ(edit.dropped, outcome.match.dropped);
        ASSERT_EQ(1u, shown.size());
        const std::string& text = shown[0].text;
        EXPECT_NE(std::string::npos,
                  text.find("mantenuto le statistiche: " + std::to_string(edit.kept)))
            << text;
        EXPECT_NE(std::string::npos, text.find("a zero: " + std::to_string(edit.added)));
        EXPECT_NE(std::string::npos, text.find("statistiche: " + std::to_string(edit.dropped)));
        // The candidate can go back: the old file is kept whole, named in the message.
        EXPECT_EQ(oldBytes, dir.Read(outcome.backup.filename().string()));
        EXPECT_NE(std::string::npos, text.find(outcome.backup.filename().string()));
    } else {
        EXPECT_TRUE(shown.empty()) << shown[0].text;
        EXPECT_TRUE(outcome.backup.empty());
    }
    // Told once: the next load finds the fingerprints matching and changes nothing.
    shown.clear();
    EXPECT_EQ(StatisticsUpdate::Unchanged, Load().update);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(Expected(edit.statsOf), Records());
}

INSTANTIATE_TEST_SUITE_P(Edits, BankEditTest, ::testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

// A fingerprint file that cannot be trusted is made anew from the current bank: the statistics
// stay where they are, the user is told, and the load goes on.
TEST_F(StatisticsRemapTest, faultyFingerprintFileIsRebuiltWithAMessage) {
    struct Fault {
        const char* name;
        void (*spoil)(const test::TempFolder& dir);
        const char* reason;
    };
    const Fault faults[] = {
        {"truncated",
         [](const test::TempFolder& d) {
             const std::string sig = d.Read("vrx2010.dat.rec.sig");
             d.Write("vrx2010.dat.rec.sig", sig.substr(0, sig.size() - 7));
         },
         "troncato"},
        {"damaged",
         [](const test::TempFolder& d) {
             std::string sig = d.Read("vrx2010.dat.rec.sig");
             sig[sig.size() - 3] ^= 0x55;
             d.Write("vrx2010.dat.rec.sig", sig);
         },
         "danneggiato"},
        {"notAFingerprintFile",
         [](const test::TempFolder& d) { d.Write("vrx2010.dat.rec.sig", "AM:Storia\r\n"); },
         "illeggibile"},
        {"unreadable",
         [](const test::TempFolder& d) {
             fs::remove(d / "vrx2010.dat.rec.sig");
             fs::create_directory(d / "vrx2010.dat.rec.sig");
         },
         "illeggibile"},
        {"ofASmallerBank",
         [](const test::TempFolder& d) {
             // The statistics hold five records, the fingerprints only three.
             cDocumento small;
             small.LoadFromText(d / "vrx2010.dat");
             BankSignature sig = FingerprintBank(*small.Quesiti());
             sig.questions.resize(3);
             ASSERT_TRUE(WriteSignatureFile(d / "vrx2010.dat.rec.sig", sig));
         },
         "dimensioni diverse"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        fs::remove_all(dir / "vrx2010.dat.rec.sig");
        fs::remove(Rec());
        StartWith(BaseBank());
        const std::string before = dir.Read("vrx2010.dat.rec");
        fault.spoil(dir);

        EXPECT_EQ(StatisticsUpdate::Rebuilt, Load().update);
        ASSERT_EQ(1u, shown.size());
        EXPECT_NE(std::string::npos, shown[0].text.find(fault.reason)) << shown[0].text;
        EXPECT_EQ("Attenzione!", shown[0].title);
        EXPECT_EQ(before, dir.Read("vrx2010.dat.rec"));
        shown.clear();
        if (fs::is_directory(dir / "vrx2010.dat.rec.sig")) {
            continue; // cannot be replaced; it is reported again on the next load
        }
        EXPECT_EQ(StatisticsUpdate::Unchanged, Load().update);
        EXPECT_TRUE(shown.empty());
    }
}

// Before fingerprints existed the bank may already have changed; a statistics file of more
// records than the bank has questions says so, and the user is told once. A file of zeros
// (new, or reset by deleting it) belongs to any bank.
TEST_F(StatisticsRemapTest, firstRunAdoptsTheCurrentBank) {
    Bank bank = BaseBank();
    StartWith(bank); // the same number of records: silent
    fs::remove(dir / "vrx2010.dat.rec.sig");
    bank.questions.pop_back();
    Write(bank);
    EXPECT_EQ(StatisticsUpdate::Adopted, Load().update);
    ASSERT_EQ(1u, shown.size());
    EXPECT_NE(std::string::npos, shown[0].text.find("pi\xF9 quesiti della banca attuale"));
    EXPECT_EQ(5u, Records().size()); // nothing is dropped on a guess

    shown.clear();
    bank.questions.insert(bank.questions.begin(), Make(99));
    bank.questions.insert(bank.questions.begin(), Make(98));
    Write(bank);
    cDocumento doc;
    doc.LoadFromText(dir / "vrx2010.dat");
    doc.InitializeRecordBase(Rec()); // six zero records, fingerprints of four questions
    EXPECT_EQ(StatisticsUpdate::Adopted, Load().update);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(StatisticsUpdate::Unchanged, Load().update);
}

TEST_F(StatisticsRemapTest, bankThatCannotBeReadChangesNothing) {
    StartWith(BaseBank());
    const std::string statistics = dir.Read("vrx2010.dat.rec");
    const std::string fingerprints = dir.Read("vrx2010.dat.rec.sig");
    fs::remove(dir / "vrx2010.dat");
    EXPECT_EQ(StatisticsUpdate::Unchanged, Load().update);
    EXPECT_EQ(statistics, dir.Read("vrx2010.dat.rec"));
    EXPECT_EQ(fingerprints, dir.Read("vrx2010.dat.rec.sig"));
    EXPECT_TRUE(shown.empty());
}

// A remap that cannot be written leaves the statistics as they were and says why; the next
// load tries again.
TEST_F(StatisticsRemapTest, remapThatCannotBeWrittenChangesNothingAndSaysSo) {
    Bank bank = BaseBank();
    StartWith(bank);
    const std::string before = dir.Read("vrx2010.dat.rec");
    // A folder where the journal goes: it cannot be replaced by a file.
    fs::create_directories(dir / "vrx2010.dat.rec.sig.new" / "inside");
    bank.questions.insert(bank.questions.begin(), Make(100));
    Write(bank);

    EXPECT_EQ(StatisticsUpdate::Failed, Load().update);
    EXPECT_EQ(before, dir.Read("vrx2010.dat.rec"));
    ASSERT_EQ(1u, shown.size());
    EXPECT_NE(std::string::npos, shown[0].text.find("non sono state modificate"));
    EXPECT_EQ("Studiaquiz", shown[0].title);

    fs::remove_all(dir / "vrx2010.dat.rec.sig.new");
    EXPECT_EQ(StatisticsUpdate::Remapped, Load().update);
    EXPECT_EQ(Expected({0, 101, 102, 103, 104, 105}), Records());
}

// A remap killed after any of its steps leaves the old or the new statistics file whole, and
// the next load ends with the statistics moved exactly once.
class RemapCrashTest : public StatisticsRemapTest,
                       public ::testing::WithParamInterface<RemapStep> {};

TEST_P(RemapCrashTest, killedRemapLeavesAWholeFileAndTheNextLoadFinishesIt) {
    Bank bank = BaseBank();
    StartWith(bank);
    const std::string oldBytes = dir.Read("vrx2010.dat.rec");
    bank.questions.insert(bank.questions.begin(), Make(100));
    std::swap(bank.questions[2], bank.questions[4]);
    Write(bank);
    const std::vector<int> statsOf = {0, 101, 104, 103, 102, 105};

    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        const RemapStep dieAt = GetParam();
        SetRemapStepHook([dieAt](RemapStep step) {
            if (step == dieAt) {
                std::raise(SIGKILL);
            }
        });
        Load();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(SIGKILL, WTERMSIG(status));

    const std::string left = dir.Read("vrx2010.dat.rec");
    if (left != oldBytes) {
        EXPECT_EQ(Expected(statsOf), Records());
    }
    Load();
    EXPECT_EQ(Expected(statsOf), Records());
    shown.clear();
    EXPECT_EQ(StatisticsUpdate::Unchanged, Load().update);
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(fs::exists(dir / "vrx2010.dat.rec.sig.new"));
}

std::string StepName(const ::testing::TestParamInfo<RemapStep>& info) {
    const char* names[] = {"afterBackup", "afterJournal", "afterStatistics", "afterCommit"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Steps, RemapCrashTest,
                         ::testing::Values(RemapStep::BackupWritten, RemapStep::JournalWritten,
                                           RemapStep::StatisticsReplaced, RemapStep::Committed),
                         StepName);

// The test builder keeps the statistics with the bank before it shuffles the answers: an
// unchanged bank is never taken for a changed one, and a changed one moves the records.
TEST_F(StatisticsRemapTest, testBuilderFollowsABankChange) {
    Bank bank = BaseBank();
    Write(bank);
    BuildTest();
    g_oRecordBase->WriteRecord(2, StatsOf(102));
    BuildTest();
    EXPECT_TRUE(shown.empty());
    bank.questions.insert(bank.questions.begin(), Make(100));
    Write(bank);
    BuildTest();
    EXPECT_EQ(1u, shown.size());
    EXPECT_EQ(StatsOf(102), g_oRecordBase->ReadRecord(3));
    EXPECT_EQ(cRecordSpec{}, g_oRecordBase->ReadRecord(2));
}

// Answers logged under the codes of earlier banks are found in the current bank.
TEST_F(StatisticsRemapTest, answerLogCodesMapThroughEveryBankChange) {
    using std::chrono::seconds;
    const auto start = Clock::Now();
    Bank bank = BaseBank();
    StartWith(bank);
    Clock::Fix(start + seconds(100));
    bank.questions.insert(bank.questions.begin(), Make(100)); // 101 now has code 2
    Write(bank);
    ASSERT_EQ(StatisticsUpdate::Remapped, Load().update);
    Clock::Fix(start + seconds(200));
    bank.questions.erase(bank.questions.begin() + 1); // 101 gone, 102 has code 2
    Write(bank);
    ASSERT_EQ(StatisticsUpdate::Remapped, Load().update);

    const AnswerCodeMap map = AnswerCodeMap::Load(Rec());
    EXPECT_EQ(2u, map.Changes());
    const struct {
        int code;
        int atSecond;
        int now;
    } cases[] = {
        {1, 50, 0},  // 101, gone
        {2, 50, 2},  // 102
        {5, 50, 5},  // 105
        {1, 150, 1}, // 100
        {3, 150, 2}, // 102
        {2, 250, 2}, // logged with the current bank
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.now, map.CurrentCode(c.code, start + seconds(c.atSecond)))
            << c.code << " at " << c.atSecond;
    }
}

} // namespace
} // namespace sq
