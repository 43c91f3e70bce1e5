#include "stats/cRecordBase.h"

#include "TrainerFixture.h"
#include "bank/cDocumento.h"
#include "stats/AnswerLog.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace sq {
namespace {

using RecordFile = test::TrainerFixture;

TEST_F(RecordFile, writesTwentyByteLittleEndianRecordsNumberedFromOne) {
    cRecordBase file;
    ASSERT_TRUE(file.CreateNew(dir / "s.rec"));
    file.WriteRecord(2, {1, 0, 258, -1, 2});
    const std::string expected =
        std::string(20, '\0') +
        std::string("\x01\0\0\0\0\0\0\0\x02\x01\0\0\xFF\xFF\xFF\xFF\x02\0\0\0", 20);
    EXPECT_EQ(expected, dir.Read("s.rec"));
    EXPECT_EQ((cRecordSpec{1, 0, 258, -1, 2}), file.ReadRecord(2));
}

TEST_F(RecordFile, recordsBeyondTheEndReadAsZerosAndWritingExtendsTheFile) {
    dir.Write("s.rec", std::string(20, '\x07'));
    cRecordBase file;
    ASSERT_TRUE(file.OpenExisting(dir / "s.rec"));
    EXPECT_EQ(cRecordSpec{}, file.ReadRecord(3));
    file.WriteRecord(5, {9, 0, 0, 0, 0});
    EXPECT_EQ(100u, std::filesystem::file_size(dir / "s.rec"));
    EXPECT_EQ(cRecordSpec{}, file.ReadRecord(3));
    EXPECT_EQ(9, file.ReadRecord(5).nVisualizzate);
    EXPECT_EQ(0x07070707, file.ReadRecord(1).nEsatte);
}

// Many records read together give what reading each one gives: close positions through one
// span, scattered ones one by one, and zeros for positions below 1, beyond the end, or when
// the file is closed.
TEST_F(RecordFile, recordsReadTogetherEqualRecordsReadOneByOne) {
    cRecordBase file;
    ASSERT_TRUE(file.CreateNew(dir / "s.rec"));
    for (int code = 1; code <= 30; ++code) {
        file.WriteRecord(code, {code, 0, 2 * code, 3 * code, code % 3});
    }
    const std::vector<std::vector<std::int32_t>> cases = {
        {3, 1, 2, 2, 30}, {29, 31, 40, 0, -4, 5}, {1, 100000, 7}, {}};
    for (const auto& positions : cases) {
        const auto together = ReadRecordsOrZeros(file, positions);
        ASSERT_EQ(positions.size(), together.size());
        for (std::size_t i = 0; i < positions.size(); ++i) {
            EXPECT_EQ(positions[i] >= 1 ? file.ReadRecord(positions[i]) : cRecordSpec{},
                      together[i])
                << positions[i];
        }
    }
    EXPECT_EQ((std::vector<cRecordSpec>{{29, 0, 58, 87, 2}, {30, 0, 60, 90, 0}, {}}),
              file.ReadRecords(29, 31));
    file.CloseRecordBase();
    EXPECT_EQ(std::vector<cRecordSpec>(2), ReadRecordsOrZeros(file, {1, 2}));
}

TEST_F(RecordFile, twoObjectsOnOneFileSeeEachOthersWrites) {
    cRecordBase a, b;
    ASSERT_TRUE(a.CreateNew(dir / "s.rec"));
    ASSERT_TRUE(b.OpenExisting(dir / "s.rec"));
    a.WriteRecord(1, {3, 0, 1, 2, 2});
    EXPECT_EQ((cRecordSpec{3, 0, 1, 2, 2}), b.ReadRecord(1));
    b.ClearRecord(1);
    EXPECT_EQ(cRecordSpec{}, a.ReadRecord(1));
}

TEST_F(RecordFile, openingRulesAndTheClosedState) {
    cRecordBase file;
    EXPECT_FALSE(file.Initialized());
    EXPECT_FALSE(file.OpenExisting(dir / "missing.rec"));
    dir.Write("s.rec", "keep");
    EXPECT_FALSE(file.CreateNew(dir / "s.rec"));
    EXPECT_EQ("keep", dir.Read("s.rec"));
    EXPECT_FALSE(file.Initialized());
    EXPECT_FALSE(file.CreateNew(dir / "no" / "such" / "folder.rec"));
    std::filesystem::create_directory(dir / "folder.rec");
    EXPECT_FALSE(file.OpenExisting(dir / "folder.rec"));
    EXPECT_FALSE(file.Initialized());
    EXPECT_THROW(file.ReadRecord(1), RecordFileError);
    EXPECT_THROW(file.WriteRecord(1, {}), RecordFileError);

    ASSERT_TRUE(file.OpenExisting(dir / "s.rec"));
    EXPECT_TRUE(file.Initialized());
    EXPECT_EQ(dir / "s.rec", file.FileName());
    EXPECT_THROW(file.ReadRecord(0), RecordFileError);
    file.CloseRecordBase();
    EXPECT_FALSE(file.Initialized());
    EXPECT_EQ("", file.FileName().string());
}

TEST_F(RecordFile, aWriteSurvivesTheProgramBeingKilledRightAfterIt) {
    const auto path = dir / "s.rec";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        cRecordBase file;
        file.CreateNew(path);
        file.WriteRecord(4, {1, 0, 0, 1, 2});
        ::raise(SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    cRecordBase file;
    ASSERT_TRUE(file.OpenExisting(path));
    EXPECT_EQ((cRecordSpec{1, 0, 0, 1, 2}), file.ReadRecord(4));
}

TEST_F(RecordFile, initializeWritesOneZeroRecordPerQuestionOverAnyOldFile) {
    WriteBank({"Uno"}, {test::Q(1), test::Q(2, 1, 9), test::Q(3)});
    cDocumento doc;
    doc.LoadFromText(dir / "vrx2010.dat");
    dir.Write("s.rec", std::string(100, '\x01'));
    std::filesystem::permissions(dir / "s.rec", std::filesystem::perms::owner_read);
    doc.InitializeRecordBase(dir / "s.rec");
    EXPECT_EQ(std::string(60, '\0'), dir.Read("s.rec"));
}

TEST_F(RecordFile, theAnswerLogAppendsLinesBesideTheProgramAndFailsSilently) {
    AppendLogLine("DOM:uno|1|1");
    AppendLogLine("DOM:due|2|0");
    EXPECT_EQ("DOM:uno|1|1\r\nDOM:due|2|0\r\n", dir.Read("vrx2010.log"));

    std::filesystem::remove(dir / "vrx2010.log");
    std::filesystem::create_directory(dir / "vrx2010.log"); // a log that cannot be opened
    EXPECT_NO_THROW(AppendLogLine("DOM:tre|3|1"));
    EXPECT_TRUE(shown.empty());
}

} // namespace
} // namespace sq
