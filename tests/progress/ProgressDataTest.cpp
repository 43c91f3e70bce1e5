#include "progress/ProgressData.h"

#include "TrainerFixture.h"
#include "bank/cDocumento.h"
#include "platform/Clock.h"
#include "stats/StatisticsRemap.h"

#include <chrono>
#include <gtest/gtest.h>

namespace sq {
namespace {

using std::chrono::minutes;

class ProgressDataTest : public test::TrainerFixture {
protected:
    static std::string Line(Clock::TimePoint when, const std::string& rest) {
        return "DOM:" + Clock::RegionalDateTime(when) + "|" + rest + "\r\n";
    }

    void KeepStatistics() {
        cDocumento bank;
        bank.LoadFromText(dir / "vrx2010.dat");
        KeepStatisticsWithBank(dir / "vrx2010.dat.rec", *bank.Quesiti());
    }
};

TEST_F(ProgressDataTest, readsTheBankItsStatisticsAndItsLogFromTheProgramFolder) {
    WriteBank({"Uno"}, {test::Q(101), test::Q(102), test::Q(103)});
    cRecordBase file;
    ASSERT_TRUE(file.CreateNew(dir / "vrx2010.dat.rec"));
    file.WriteRecord(2, {3, 0, 2, 1, 2});
    file.CloseRecordBase();
    const auto now = Clock::Now();
    dir.Write("vrx2010.log", Line(now, "1|vrx2010.dat|0|30|False|True|0|0|1") + Line(now, "2|1") +
                                 Line(now, "9|1"));

    const ProgressData data = LoadProgressData();
    EXPECT_EQ(3, data.bank->Quesiti()->Count());
    ASSERT_EQ(4u, data.records.size()); // codes 1..3
    EXPECT_EQ((cRecordSpec{3, 0, 2, 1, 2}), data.records[2]);
    ASSERT_EQ(1u, data.log.tests.size());
    EXPECT_EQ(1, data.log.tests[0].answered);
    EXPECT_EQ(1, data.log.unknownCodes);
}

TEST_F(ProgressDataTest, answersLoggedBeforeABankChangeCountForTheQuestionsNewCode) {
    const auto start = Clock::Now();
    WriteBank({"Uno"}, {test::Q(101), test::Q(102), test::Q(103)});
    cRecordBase file;
    ASSERT_TRUE(file.CreateNew(dir / "vrx2010.dat.rec"));
    file.WriteRecord(2, {1, 0, 1, 0, 0});
    file.CloseRecordBase();
    KeepStatistics(); // fingerprints of the first bank
    // 101 and 102 answered, then the bank changes: 100 comes first and 101 goes.
    dir.Write("vrx2010.log", Line(start + minutes(1), "0|vrx2010.dat|0|30|False|True|0|0|1") +
                                 Line(start + minutes(2), "1|0") + Line(start + minutes(3), "2|1"));
    Clock::Fix(start + minutes(60));
    WriteBank({"Uno"}, {test::Q(100), test::Q(102), test::Q(103)});
    KeepStatistics();
    // After the change, code 2 is 102 as it was logged.
    dir.Write("vrx2010.log", dir.Read("vrx2010.log") + Line(start + minutes(61), "2|0"));

    const ProgressData data = LoadProgressData();
    ASSERT_EQ(2u, data.log.answers.size());
    EXPECT_EQ(2, data.log.answers[0].codice); // 102, logged as code 2 in both banks
    EXPECT_TRUE(data.log.answers[0].right);
    EXPECT_EQ(2, data.log.answers[1].codice);
    EXPECT_EQ(1, data.log.unknownCodes); // 101 is gone
}

} // namespace
} // namespace sq
