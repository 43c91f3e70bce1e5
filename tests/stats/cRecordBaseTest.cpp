/*
 * Checks cRecordBase, a file of fixed 20-byte statistics records addressed by a code that starts
 * at 1, and the helpers ReadRecordsOrZeros, AddOneSaturating and AppendLogLine, plus the record
 * file that cDocumento::InitializeRecordBase builds. Each test works in the fixture's directory
 * dir. It writes records through one object and checks them through the raw bytes, a second object
 * or another process. Some tests fork children: one is killed right after a write, and in another
 * eight programs create the same file at once. Others delete, replace or protect the file under an
 * open object, to show that the object follows the file's name and refuses writes with a
 * RecordFileError.
 */
#include "stats/cRecordBase.h"

#include "AsOtherUser.h"
#include "TrainerFixture.h"
#include "bank/cDocumento.h"
#include "stats/AnswerLog.h"

#include <csignal>
#include <limits>
#include <sys/wait.h>
#include <unistd.h>

namespace sq {
namespace {

using RecordFile = test::TrainerFixture;

TEST_F(RecordFile, writesTwentyByteLittleEndianRecordsNumberedFromOne) {
    cRecordBase file;
    ASSERT_TRUE(file.CreateNew(dir / "s.rec"));
    // Record 2 starts at byte 20, so record 1, never written, comes out as 20 zero bytes before
    // it.
    file.WriteRecord(2, {1, 0, 258, -1, 2});
    // Each field is four little-endian bytes: 1 gives 01 00 00 00, 258 gives 02 01 00 00 and -1
    // gives FF FF FF FF. The explicit length 20 is needed because the literal holds embedded
    // zeros.
    const std::string expected =
        std::string(20, '\0') +
        std::string("\x01\0\0\0\0\0\0\0\x02\x01\0\0\xFF\xFF\xFF\xFF\x02\0\0\0", 20);
    EXPECT_EQ(expected, dir.Read("s.rec"));
    EXPECT_EQ((cRecordSpec{1, 0, 258, -1, 2}), file.ReadRecord(2));
}

TEST_F(RecordFile, recordsBeyondTheEndReadAsZerosAndWritingExtendsTheFile) {
    // One record of 0x07 bytes, so the file ends after code 1.
    dir.Write("s.rec", std::string(20, '\x07'));
    cRecordBase file;
    ASSERT_TRUE(file.OpenExisting(dir / "s.rec"));
    EXPECT_EQ(cRecordSpec{}, file.ReadRecord(3));
    // Writing code 5 stretches the file to 5 × 20 = 100 bytes. The gap for codes 2 to 4 reads back
    // as zeros, and code 1 keeps its bytes.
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
    // The cases are unordered and repeated codes with the last one, 30; codes below 1 and past the
    // end; two codes far apart; and an empty list.
    const std::vector<std::vector<std::int32_t>> cases = {
        {3, 1, 2, 2, 30}, {29, 31, 40, 0, -4, 5}, {1, 100000, 7}, {}};
    for (const auto& positions : cases) {
        const auto together = ReadRecordsOrZeros(file, positions);
        ASSERT_EQ(positions.size(), together.size());
        for (std::size_t i = 0; i < positions.size(); ++i) {
            // Positions below 1 are compared with a zero record, since ReadRecord refuses them.
            EXPECT_EQ(positions[i] >= 1 ? file.ReadRecord(positions[i]) : cRecordSpec{},
                      together[i])
                << positions[i];
        }
    }
    // The range includes both ends. 29 and 30 exist, with 29 % 3 = 2 in the last field, and 31
    // lies past the end and comes back as zeros.
    EXPECT_EQ((std::vector<cRecordSpec>{{29, 0, 58, 87, 2}, {30, 0, 60, 90, 0}, {}}),
              file.ReadRecords(29, 31));
    file.CloseRecordBase();
    // Once the file is closed, ReadRecordsOrZeros returns zeros where ReadRecord would throw.
    EXPECT_EQ(std::vector<cRecordSpec>(2), ReadRecordsOrZeros(file, {1, 2}));
}

TEST_F(RecordFile, twoObjectsOnOneFileSeeEachOthersWrites) {
    cRecordBase a, b;
    ASSERT_TRUE(a.CreateNew(dir / "s.rec"));
    ASSERT_TRUE(b.OpenExisting(dir / "s.rec"));
    a.WriteRecord(1, {3, 0, 1, 2, 2});
    EXPECT_EQ((cRecordSpec{3, 0, 1, 2, 2}), b.ReadRecord(1));
    // A clear made through b is read back by a as zeros at once.
    b.ClearRecord(1);
    EXPECT_EQ(cRecordSpec{}, a.ReadRecord(1));
}

TEST_F(RecordFile, openingRulesAndTheClosedState) {
    cRecordBase file;
    EXPECT_FALSE(file.Initialized());
    EXPECT_FALSE(file.OpenExisting(dir / "missing.rec"));
    dir.Write("s.rec", "keep");
    // CreateNew refuses an existing file and leaves its content as it was.
    EXPECT_FALSE(file.CreateNew(dir / "s.rec"));
    EXPECT_EQ("keep", dir.Read("s.rec"));
    EXPECT_FALSE(file.Initialized());
    EXPECT_FALSE(file.CreateNew(dir / "no" / "such" / "folder.rec"));
    std::filesystem::create_directory(dir / "folder.rec");
    // A directory with the record file's name is not accepted as a file.
    EXPECT_FALSE(file.OpenExisting(dir / "folder.rec"));
    EXPECT_FALSE(file.Initialized());
    // With no file open, reads and writes throw RecordFileError rather than returning zeros.
    EXPECT_THROW(file.ReadRecord(1), RecordFileError);
    EXPECT_THROW(file.WriteRecord(1, {}), RecordFileError);

    ASSERT_TRUE(file.OpenExisting(dir / "s.rec"));
    EXPECT_TRUE(file.Initialized());
    EXPECT_EQ(dir / "s.rec", file.FileName());
    // Code 0 is refused even with the file open, since codes start at 1.
    EXPECT_THROW(file.ReadRecord(0), RecordFileError);
    file.CloseRecordBase();
    EXPECT_FALSE(file.Initialized());
    EXPECT_EQ("", file.FileName().string());
}

TEST_F(RecordFile, aWriteSurvivesTheProgramBeingKilledRightAfterIt) {
    const auto path = dir / "s.rec";
    // The child dies by SIGKILL, so no destructor or close runs after WriteRecord. The parent must
    // still find record 4 in the file.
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
    // The old file is longer than needed and read-only for its owner, and neither stops the
    // rewrite.
    dir.Write("s.rec", std::string(100, '\x01'));
    std::filesystem::permissions(dir / "s.rec", std::filesystem::perms::owner_read);
    doc.InitializeRecordBase(dir / "s.rec");
    // Three questions give 3 × 20 = 60 zero bytes.
    EXPECT_EQ(std::string(60, '\0'), dir.Read("s.rec"));
}

TEST_F(RecordFile, countersStopAtTheLargestValueInsteadOfTurningNegative) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    for (const auto& [before, after] : std::vector<std::pair<std::int32_t, std::int32_t>>{
             {0, 1}, {41, 42}, {kMax - 1, kMax}, {kMax, kMax}}) {
        std::int32_t counter = before;
        AddOneSaturating(counter);
        EXPECT_EQ(after, counter) << before;
    }
}

// The file deleted, or replaced by another program, while a test runs: the next records go
// to the file that now has the name, not to one nobody can see.
TEST_F(RecordFile, aFileDeletedOrReplacedMeanwhileIsFollowedByItsName) {
    const auto path = dir / "s.rec";
    cRecordBase file;
    ASSERT_TRUE(file.CreateNew(path));
    file.WriteRecord(1, {1, 0, 1, 0, 0});
    // The file is removed under the open object, and the next write creates a new file at the same
    // name.
    std::filesystem::remove(path);
    file.WriteRecord(2, {2, 0, 0, 2, 2});
    ASSERT_TRUE(std::filesystem::exists(path));
    // The new file holds only code 2: 40 bytes, with code 1 as zeros, since the old record went
    // with the deleted file.
    EXPECT_EQ(40u, std::filesystem::file_size(path));
    EXPECT_EQ(cRecordSpec{}, file.ReadRecord(1));

    dir.Write("other.rec", std::string(20, '\x01'));
    // Renaming puts another file under the name, and the next read from the same object already
    // sees its bytes.
    std::filesystem::rename(dir / "other.rec", path);
    EXPECT_EQ(0x01010101, file.ReadRecord(1).nEsatte);
    file.WriteRecord(2, {7, 0, 0, 0, 0});
    cRecordBase reader;
    ASSERT_TRUE(reader.OpenExisting(path));
    EXPECT_EQ(7, reader.ReadRecord(2).nVisualizzate);
}

TEST_F(RecordFile, aReadOnlyFileIsReadAndEveryWriteIsRefusedWithAReason) {
    const auto path = dir / "s.rec";
    dir.Write("s.rec", std::string("\x05\0\0\0", 4) + std::string(16, '\0'));
    std::filesystem::permissions(path, std::filesystem::perms(0444));
    std::filesystem::permissions(dir.Path(), std::filesystem::perms(0755));
    cRecordBase file;
    {
        test::AsOtherUser other;
        // Opened while test::AsOtherUser is in scope, on a file with mode 0444, OpenOrCreate still
        // succeeds but leaves the object read-only.
        ASSERT_TRUE(file.OpenOrCreate(path, 3));
    }
    EXPECT_TRUE(file.Initialized());
    EXPECT_TRUE(file.ReadOnly());
    EXPECT_EQ(5, file.ReadRecord(1).nVisualizzate);
    try {
        // The refusal carries a message naming s.rec, and the record still reads 5 afterwards.
        file.WriteRecord(1, {6, 0, 0, 0, 0});
        ADD_FAILURE() << "a read-only file took a write";
    } catch (const RecordFileError& e) {
        EXPECT_EQ("il file s.rec \xE8 di sola lettura: le risposte di questo test non vi "
                  "saranno salvate",
                  std::string(e.what()));
    }
    EXPECT_EQ(5, file.ReadRecord(1).nVisualizzate);
}

// Two trainers building their first test at the same instant: whichever creates the file,
// the other opens it, and neither deletes what the other wrote.
TEST_F(RecordFile, programsCreatingTheFileAtOnceKeepEachOthersRecords) {
    // Eight programs race to create one file, for five rounds with a fresh file each round.
    constexpr int kPrograms = 8;
    for (int round = 0; round < 5; ++round) {
        const auto path = dir / ("s" + std::to_string(round) + ".rec");
        int gate[2];
        // The pipe is a gate: each child blocks in read until the parent closes both ends. Read
        // then returns end of file, and all the children go on together.
        ASSERT_EQ(0, ::pipe(gate));
        std::vector<pid_t> children;
        for (int k = 1; k <= kPrograms; ++k) {
            const pid_t child = ::fork();
            if (child == 0) {
                ::close(gate[1]);
                char c;
                [[maybe_unused]] auto n = ::read(gate[0], &c, 1); // all start together
                cRecordBase file;
                // _exit ends each child without running the exit handlers of the forked test
                // runner; exit status 1 marks a failed open.
                if (!file.OpenOrCreate(path, kPrograms)) {
                    ::_exit(1);
                }
                file.WriteRecord(k, {k, 0, 0, 0, 0});
                ::_exit(0);
            }
            children.push_back(child);
        }
        ::close(gate[0]);
        ::close(gate[1]); // opens the gate
        for (pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        cRecordBase file;
        ASSERT_TRUE(file.OpenExisting(path));
        // Every record must be there, so no program's create wiped a record another had written.
        for (int k = 1; k <= kPrograms; ++k) {
            EXPECT_EQ(k, file.ReadRecord(k).nVisualizzate) << "round " << round;
        }
        EXPECT_EQ(static_cast<std::uintmax_t>(kPrograms * 20), std::filesystem::file_size(path));
    }
}

TEST_F(RecordFile, theAnswerLogAppendsLinesBesideTheProgramAndFailsSilently) {
    AppendLogLine("DOM:uno|1|1");
    AppendLogLine("DOM:due|2|0");
    // Lines end with CR LF, and the second call appends after the first.
    EXPECT_EQ("DOM:uno|1|1\r\nDOM:due|2|0\r\n", dir.Read("vrx2010.log"));

    std::filesystem::remove(dir / "vrx2010.log");
    // A directory at the log's name makes the open fail; AppendLogLine must neither throw nor show
    // a message.
    std::filesystem::create_directory(dir / "vrx2010.log"); // a log that cannot be opened
    EXPECT_NO_THROW(AppendLogLine("DOM:tre|3|1"));
    EXPECT_TRUE(shown.empty());
}

} // namespace
} // namespace sq
