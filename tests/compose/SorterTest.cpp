/*
 * Checks the text keys that the statistics sorter and the exam-row sorter give one question, and
 * the fixed exam composition kept in global state. Each case builds a fresh sorter, sets its flags
 * or row, and compares the result of GetOrder with a fourteen-digit key or the skip marker. The
 * last test clears the composition before and after, so the globals start and end empty.
 */
#include "TrainerFixture.h"
#include "bank/cQuesito.h"
#include "compose/ExamComposition.h"
#include "compose/cEsaSorter.h"
#include "compose/cSQSorter.h"
#include "state/ModGlobal.h"
#include "stats/cRecordBase.h"

namespace sq {
namespace {

using Sorters = test::TrainerFixture;

TEST_F(Sorters, statisticsKeysFollowMarkWrongCountAndShowings) {
    auto records = std::make_shared<cRecordBase>();
    ASSERT_TRUE(records->CreateNew(dir / "s.rec"));
    records->WriteRecord(1, {3, 0, 1, 2, 2}); // shown 3, wrong twice, marked
    records->WriteRecord(2, {3, 0, 1, 2, 1}); // the same, mark removed
    records->WriteRecord(3, {1, 0, 1, 0, 0}); // shown once
    cQuesito q;
    const struct {
        int code;
        bool prima, solo;
        int difficulty;
        std::string key;
    } cases[] = {
        {1, true, false, 1, "04999980000003"},
        {2, true, false, 2, "10000000000003"},
        {1, false, false, 3, "00000030000000"},
        {4, false, false, 1, "00000000000000"}, // never shown, beyond the end of the file
        {3, false, false, 1, "00000010000000"},
        {1, false, true, 1, "04999980000003"},
        {2, false, true, 1, "_SKIP_"},
        {2, true, true, 1, "_SKIP_"},
        {1, true, false, 9, "_SKIP_"}, // annulled
        {4, false, false, 9, "_SKIP_"},
    };
    for (const auto& c : cases) {
        cSQSorter sorter;
        sorter.RecordBase = records;
        sorter.PrimaErrate = c.prima;
        sorter.SoloErrate = c.solo;
        q.Codice = c.code;
        q.Difficolta = c.difficulty;
        EXPECT_EQ(c.key, sorter.GetOrder(q)) << c.code << c.prima << c.solo << c.difficulty;
    }
}

// A record base that was never opened cannot be read, yet the question is still ordered, as if all
// its counts were zero, rather than skipped.
TEST_F(Sorters, anUnreadableRecordCountsAsZeros) {
    cSQSorter sorter;
    sorter.RecordBase = std::make_shared<cRecordBase>(); // never opened
    cQuesito q;
    q.Codice = 1;
    EXPECT_EQ("00000000000000", sorter.GetOrder(q));
}

// The key is two fields of seven digits each. A value above 9999999, such as 123456789, is held at
// 9999999, and negative values become zero, so the key always keeps fourteen characters.
TEST_F(Sorters, keysStayFourteenDigitsWhenCountsOverflowTheirField) {
    EXPECT_EQ("00000009999999", SorterKey(0, 123456789));
    EXPECT_EQ("00000000000000", SorterKey(-5, -1));
}

// A row with topic 0 or difficulty 0 accepts any value in that place, as the {0, 0, 5} and {0, 3,
// 5} cases show. A row whose topic or difficulty differs from the question's gives the skip
// marker.
TEST_F(Sorters, examRowsSelectByTopicAndDifficulty) {
    auto topic2 = std::make_shared<cArgomento>(cArgomento{2, "Due"});
    cQuesito q;
    q.SetArgomento(topic2);
    q.Difficolta = 3;
    const struct {
        cSetEsame row;
        std::string key;
    } cases[] = {
        {{2, 3, 8}, "00000010000001"}, {{2, 1, 12}, "_SKIP_"},        {{1, 3, 8}, "_SKIP_"},
        {{0, 0, 5}, "00000010000001"}, {{0, 3, 5}, "00000010000001"},
    };
    for (const auto& c : cases) {
        cEsaSorter sorter;
        sorter.SetEsame = c.row;
        EXPECT_EQ(c.key, sorter.GetOrder(q)) << c.row.IDArgomento << "/" << c.row.Difficolta;
    }
    q.Difficolta = 9;
    cEsaSorter any;
    EXPECT_EQ("00000010000001", any.GetOrder(q)); // annulled questions are dropped later
}

// There are three rows per topic over five topics. Row i has topic i / 3 + 1 and difficulty i % 3
// + 1, so row 4 is topic 2 with difficulty 2 and quota 20. The quotas 12 + 20 + 8 make 40 per
// topic, and 40 times five topics gives the total of 200.
TEST_F(Sorters, theEditionsExamHasFifteenRowsOfTwoHundredQuestionsInThreeHoursAndAHalf) {
    ClearExamComposition();
    DefineExamComposition();
    EXPECT_EQ(3, g_nOreEsame);
    EXPECT_EQ(30, g_nMinutiEsame);
    ASSERT_EQ(15u, g_colSetEsame->size());
    constexpr int kQuota[] = {12, 20, 8};
    int total = 0;
    for (std::size_t i = 0; i < g_colSetEsame->size(); ++i) {
        const cSetEsame& row = (*g_colSetEsame)[i];
        EXPECT_EQ(static_cast<int>(i / 3) + 1, row.IDArgomento);
        EXPECT_EQ(static_cast<int>(i % 3) + 1, row.Difficolta);
        EXPECT_EQ(kQuota[i % 3], row.NumeroDomande);
        total += row.NumeroDomande;
    }
    EXPECT_EQ(200, total);
    ClearExamComposition();
    EXPECT_EQ(0u, g_colSetEsame->size());
    EXPECT_EQ(0, g_nOreEsame);
}

} // namespace
} // namespace sq
