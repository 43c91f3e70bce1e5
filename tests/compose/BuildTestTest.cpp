#include "compose/BuildTest.h"

#include "TrainerFixture.h"
#include "bank/BankError.h"
#include "bank/cDocumento.h"
#include "compose/ExamComposition.h"
#include "state/ModGlobal.h"
#include "stats/cRecordBase.h"

#include <algorithm>
#include <map>
#include <set>

namespace sq {
namespace {

using test::Ids;

class BuildTestTest : public test::TrainerFixture {
protected:
    // Topic 1: official numbers 301..450; topic 2: 501..560. Every tenth question annulled.
    void WriteTwoTopics() {
        std::vector<test::BankQuestion> questions;
        for (int id = 301; id <= 450; ++id) {
            questions.push_back(test::Q(id, 1, id % 10 == 5 ? 9 : 1 + id % 3, 1 + id % 4));
        }
        for (int id = 501; id <= 560; ++id) {
            questions.push_back(test::Q(id, 2, 1, 2));
        }
        WriteBank({"Uno", "Due"}, questions);
    }

    // Statistics for the questions of codes 1.. in order.
    void WriteRecords(const std::vector<cRecordSpec>& records) {
        cRecordBase file;
        ASSERT_TRUE(file.CreateNew(dir / "vrx2010.dat.rec"));
        for (std::size_t i = 0; i < records.size(); ++i) {
            file.WriteRecord(static_cast<std::int32_t>(i) + 1, records[i]);
        }
    }
};

TEST_F(BuildTestTest, firstUseCreatesTheStatisticsFileWithOneZeroRecordPerQuestion) {
    WriteTwoTopics();
    BuildTest();
    EXPECT_EQ(std::string(210 * 20, '\0'), dir.Read("vrx2010.dat.rec"));
    ASSERT_NE(nullptr, g_oRecordBase);
    EXPECT_TRUE(g_oRecordBase->Initialized());
    // Once it exists it is never rebuilt.
    g_oRecordBase->WriteRecord(1, {1, 0, 1, 0, 0});
    BuildTest();
    EXPECT_EQ(1, g_oRecordBase->ReadRecord(1).nVisualizzate);
}

TEST_F(BuildTestTest, randomModeGivesTheWantedNumberOfShuffledQuestionsWithoutAnswers) {
    WriteTwoTopics();
    g_nNumero = 30;
    BuildTest();
    ASSERT_EQ(30, g_oQuesiti->Count());
    int moved = 0;
    for (const auto& q : *g_oQuesiti) {
        EXPECT_NE(9, q->Difficolta);
        EXPECT_EQ(0, q->RispostaData);
        // The correct text is "A<id>" when correct was 1, and so on: it follows the shuffle.
        const char letter = static_cast<char>('A' + (q->IDGazzetta < 500 ? q->IDGazzetta % 4 : 1));
        EXPECT_EQ(std::string(1, letter) + std::to_string(q->IDGazzetta),
                  q->VisualRisposta(q->RispostaCorretta));
        moved += q->RispostaCorretta != (q->IDGazzetta < 500 ? 1 + q->IDGazzetta % 4 : 2) ? 1 : 0;
    }
    EXPECT_GT(moved, 0);
    EXPECT_EQ(g_oDocumento->Quesiti()->ItemByCodice(g_oQuesiti->Item(1)->Codice).get(),
              g_oQuesiti->Item(1).get());
}

TEST_F(BuildTestTest, keepingTheAnswerOrderLeavesTheBanksCorrectAnswers) {
    WriteTwoTopics();
    g_bDontMixAnswers = true;
    g_nArgomento = 2;
    BuildTest();
    ASSERT_EQ(60, g_oQuesiti->Count());
    for (const auto& q : *g_oQuesiti) {
        EXPECT_EQ(2, q->RispostaCorretta);
        EXPECT_EQ("A" + std::to_string(q->IDGazzetta), q->VisualRisposta(1));
    }
}

TEST_F(BuildTestTest, officialOrderFromAStartingNumber) {
    WriteTwoTopics();
    g_nOrdine = kOrdineGazzetta;
    const struct {
        int topic, start;
        int expectedStart, first, count;
    } cases[] = {
        {1, 1, 1, 301, 135},    // the topic in bank order, annulled left out, 1 kept
        {1, 20, 320, 320, 118}, // counted from the topic's start
        {1, 350, 350, 350, 91}, {2, 0, 0, 501, 60},
        {0, 500, 500, 501, 60}, // all topics from 500 on
    };
    for (const auto& c : cases) {
        g_nArgomento = c.topic;
        g_nIDIniziale = c.start;
        BuildTest();
        EXPECT_EQ(c.expectedStart, g_nIDIniziale) << c.topic << "/" << c.start;
        ASSERT_EQ(c.count, g_oQuesiti->Count()) << c.topic << "/" << c.start;
        EXPECT_EQ(c.first, g_oQuesiti->Item(1)->IDGazzetta);
        const auto ids = Ids(*g_oQuesiti);
        EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    }
}

TEST_F(BuildTestTest, statisticsOrdersOnAPreparedFile) {
    WriteBank({"Uno"},
              {test::Q(1), test::Q(2), test::Q(3), test::Q(4), test::Q(5, 1, 9), test::Q(6)});
    // Code: shown, -, right, wrong, mark. The file is shorter than the bank: 6 reads as zeros.
    WriteRecords(
        {{5, 0, 4, 1, 1}, {4, 0, 1, 3, 2}, {2, 0, 0, 2, 2}, {9, 0, 0, 3, 2}, {0, 0, 0, 9, 2}});
    const struct {
        int order;
        std::vector<int> ids;
    } cases[] = {
        // Marked first, most often wrong first, then least shown; then the rest least shown.
        {kOrdinePrimaErrate, {2, 4, 3, 6, 1}},
        {kOrdineSoloErrate, {2, 4, 3}},
        {kOrdineMenoProposti, {6, 3, 2, 1, 4}},
    };
    for (const auto& c : cases) {
        g_nOrdine = c.order;
        BuildTest();
        EXPECT_EQ(c.ids, Ids(*g_oQuesiti)) << c.order;
    }
}

TEST_F(BuildTestTest, onlyWrongAnswersWithNoneMarkedGivesAnEmptyTest) {
    WriteTwoTopics();
    g_nOrdine = kOrdineSoloErrate;
    BuildTest();
    EXPECT_EQ(0, g_oQuesiti->Count());
}

TEST_F(BuildTestTest, aTopicTheBankDoesNotHaveReachesTheCaller) {
    WriteTwoTopics();
    g_nArgomento = 7;
    EXPECT_THROW(BuildTest(), BankError);
}

TEST_F(BuildTestTest, examSimulationDrawsTheQuotasOfEveryTopicFromTheDemoBank) {
    UseDemoBank();
    ClearExamComposition();
    DefineExamComposition();
    g_nOrdine = kOrdineSimulazione;
    g_nArgomento = 3; // ignored
    g_nNumero = 200;
    BuildTest();
    ASSERT_EQ(200, g_oQuesiti->Count());
    std::map<std::pair<int, int>, int> count;
    for (const auto& q : *g_oQuesiti) {
        ++count[{q->Argomento()->Codice, q->Difficolta}];
    }
    for (int topic = 1; topic <= 5; ++topic) {
        EXPECT_EQ(12, (count[{topic, 1}])) << topic;
        EXPECT_EQ(20, (count[{topic, 2}])) << topic;
        EXPECT_EQ(8, (count[{topic, 3}])) << topic;
    }
    // In random order, not topic by topic: the first forty are not all of one topic.
    std::set<int> firstTopics;
    for (int i = 1; i <= 40; ++i) {
        firstTopics.insert(g_oQuesiti->Item(i)->Argomento()->Codice);
    }
    EXPECT_GT(firstTopics.size(), 1u);
}

TEST_F(BuildTestTest, examSimulationTakesFewerWhenATopicHasFewer) {
    std::vector<test::BankQuestion> questions;
    int id = 1;
    for (int topic = 1; topic <= 5; ++topic) {
        for (int difficulty = 1; difficulty <= 3; ++difficulty) {
            const int n = topic == 3 && difficulty == 3 ? 5 : 25;
            for (int i = 0; i < n; ++i) {
                questions.push_back(test::Q(id++, topic, difficulty));
            }
        }
    }
    WriteBank({"A", "B", "C", "D", "E"}, questions);
    ClearExamComposition();
    DefineExamComposition();
    g_nOrdine = kOrdineSimulazione;
    BuildTest();
    EXPECT_EQ(197, g_oQuesiti->Count());
}

} // namespace
} // namespace sq
