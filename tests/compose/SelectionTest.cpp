#include "TrainerFixture.h"
#include "bank/cDocumento.h"
#include "compose/ExamDraw.h"
#include "compose/IQuesitoSorter.h"
#include "compose/cEsaSorter.h"
#include "compose/cSQSorter.h"
#include "platform/Random.h"
#include "stats/cRecordBase.h"

#include <algorithm>
#include <set>

namespace sq {
namespace {

using test::Ids;

class FixedKey : public IQuesitoSorter {
public:
    explicit FixedKey(std::string key) : key_(std::move(key)) {}
    std::string GetOrder(const cQuesito&) const override { return key_; }

private:
    std::string key_;
};

// A sorter seen only through its text keys, as every sorter was ordered before whole-number
// keys: the reference the faster orderings must equal, draw for draw.
class TextKeysOnly : public IQuesitoSorter {
public:
    explicit TextKeysOnly(const IQuesitoSorter& sorter) : sorter_(sorter) {}
    std::string GetOrder(const cQuesito& q) const override { return sorter_.GetOrder(q); }

private:
    const IQuesitoSorter& sorter_;
};

class Selection : public test::TrainerFixture {
protected:
    void SetUp() override {
        TrainerFixture::SetUp();
        // Official numbers 100..190 step 10; 120 and 170 annulled; topic 2 from 150 on.
        std::vector<test::BankQuestion> questions;
        for (int id = 100; id <= 190; id += 10) {
            questions.push_back(
                test::Q(id, id < 150 ? 1 : 2, (id == 120 || id == 170) ? 9 : 1 + id / 10 % 3));
        }
        WriteBank({"Uno", "Due"}, questions);
        doc.LoadFromText(dir / "vrx2010.dat");
        all = doc.Quesiti();
    }

    cDocumento doc;
    QuesitiPtr all;
};

TEST_F(Selection, cutsAndFiltersKeepBankOrderAndShareTheQuestions) {
    EXPECT_EQ((std::vector<int>{100, 110, 120}), Ids(*all->GetFirstN(3)));
    EXPECT_EQ(10, all->GetFirstN(30)->Count());
    EXPECT_EQ(0, all->GetFirstN(0)->Count());
    EXPECT_EQ(0, all->GetFirstN(-2)->Count());
    EXPECT_EQ((std::vector<int>{100, 110, 130, 140, 150, 160, 180, 190}),
              Ids(*all->EliminaQuesitiAnnullati()));
    EXPECT_EQ((std::vector<int>{150, 160, 180, 190}), Ids(*all->GetRangeGazzetta(150, 0)));
    EXPECT_EQ((std::vector<int>{110, 130}), Ids(*all->GetRangeGazzetta(105, 130)));
    EXPECT_EQ((std::vector<int>{150, 160, 170, 180, 190}),
              Ids(*all->FilterByArgomento(doc.Argomenti()->Item(2))));

    const auto cut = all->GetFirstN(2);
    EXPECT_EQ(all->Item(2).get(), cut->Item(2).get());
    EXPECT_EQ(0, cut->NumRisposte());
    EXPECT_EQ(10, all->Count()); // the source is left as it was
}

TEST_F(Selection, aTopicOfAnotherBankSelectsNothingEvenWithTheSameName) {
    cDocumento other;
    other.LoadFromText(dir / "vrx2010.dat");
    EXPECT_EQ(0, all->FilterByArgomento(other.Argomenti()->Item(1))->Count());
    EXPECT_EQ(0, all->FilterByArgomento(nullptr)->Count());
}

TEST_F(Selection, randomOrderLeavesOutAnnulledQuestionsAndDiffersEveryCallInTheSameInstant) {
    const auto first = all->GetRandomized(nullptr);
    const auto second = all->GetRandomized(nullptr);
    auto sorted = Ids(*first);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(Ids(*all->EliminaQuesitiAnnullati()), sorted);
    // Ten orderings in one instant of the stopped clock: not all the same.
    std::set<std::vector<int>> orders{Ids(*first), Ids(*second)};
    for (int i = 0; i < 8; ++i) {
        orders.insert(Ids(*all->GetRandomized(nullptr)));
    }
    EXPECT_GT(orders.size(), 5u);
    EXPECT_EQ(0, all->GetRangeGazzetta(120, 120)->GetRandomized(nullptr)->Count() +
                     all->FilterByArgomento(nullptr)->GetRandomized(nullptr)->Count());
}

TEST_F(Selection, aSorterDecidesWhatIsLeftOutAndTiesComeInRandomOrder) {
    const FixedKey skip(" _SKIP_ ");
    EXPECT_EQ(0, all->GetRandomized(&skip)->Count());
    const FixedKey same("00000010000001");
    const auto shuffled = all->GetRandomized(&same);
    auto ids = Ids(*shuffled);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(Ids(*all), ids); // annulled ones included: the sorter decides
}

// With the clock stopped and the seed counter restarted, an ordering draws again exactly the
// same keys: the order by whole-number keys (and the records read together) must be the order
// by the sorter's texts.
TEST_F(Selection, wholeNumberKeysOrderAsTheTextKeysForTheSameDraw) {
    UseDemoBank(); // hundreds of questions: many ties, sorted as large arrays are
    cDocumento demo;
    demo.LoadFromText(dir / "vrx2010.dat");
    all = demo.Quesiti();
    auto records = std::make_shared<cRecordBase>();
    ASSERT_TRUE(records->CreateNew(dir / "s.rec"));
    for (int code = 1; code <= all->Count(); code += 2) { // the last ones beyond the end
        records->WriteRecord(code, {code % 7, 0, 0, code % 5, code % 4 == 1 ? 2 : 0});
    }
    for (int mode = 0; mode < 3; ++mode) {
        cSQSorter sorter;
        sorter.RecordBase = records;
        sorter.PrimaErrate = mode != 0;
        sorter.SoloErrate = mode == 2;
        for (int round = 0; round < 5; ++round) {
            Random::ResetSeedCounter();
            const auto fast = Ids(*all->GetRandomized(&sorter));
            Random::ResetSeedCounter();
            const TextKeysOnly text(sorter);
            EXPECT_EQ(Ids(*all->GetRandomized(&text)), fast) << mode;
        }
    }
}

// The exam draw groups the questions once; it must draw as one cEsaSorter ordering per row.
TEST_F(Selection, theExamDrawEqualsOneSorterOrderingPerRow) {
    UseDemoBank();
    cDocumento demo;
    demo.LoadFromText(dir / "vrx2010.dat");
    all = demo.Quesiti();
    // Rows for one group, for any topic or difficulty, for a group that does not exist, and
    // asking for more than a group has.
    const std::vector<cSetEsame> composition = {{1, 1, 12}, {1, 2, 20}, {2, 3, 8}, {0, 3, 30},
                                                {4, 0, 15}, {0, 0, 10}, {9, 1, 4}, {5, 1, 999}};
    for (int round = 0; round < 5; ++round) {
        Random::ResetSeedCounter();
        const auto drawn = Ids(*DrawExam(*all, composition));
        Random::ResetSeedCounter();
        cQuesiti exam;
        for (const auto& row : composition) {
            cEsaSorter sorter;
            sorter.SetEsame = row;
            const TextKeysOnly text(sorter);
            const auto drawn = all->GetRandomized(&text)->GetFirstN(row.NumeroDomande);
            for (const auto& q : *drawn) {
                if (!exam.ItemByCodice(q->Codice)) {
                    exam.AddObject(q);
                }
            }
        }
        EXPECT_EQ(Ids(*exam.GetRandomized(nullptr)), drawn);
    }
    // A question without topic: every row reports it, as its sorter does, and draws nothing.
    all->Item(3)->SetArgomento(nullptr);
    EXPECT_EQ(0, DrawExam(*all, {{1, 1, 2}, {2, 1, 2}})->Count());
    EXPECT_EQ(2u, shown.size());
}

TEST_F(Selection, aFailingSorterShowsTheExtractionErrorAndGivesAnEmptyTest) {
    all->Item(3)->SetArgomento(nullptr);
    cEsaSorter sorter;
    EXPECT_EQ(0, all->GetRandomized(&sorter)->Count());
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("ERRORE IN ESTRAZIONE DEI QUESITI (\"Quesito 3 senza argomento\").", shown[0].text);
    EXPECT_EQ("Studiaquiz", shown[0].title);
}

TEST_F(Selection, sortedOrderFollowsTheStoredTextWithoutCase) {
    cQuesiti c;
    for (auto [code, text] : std::vector<std::pair<int, std::string>>{
             {1, "beta"}, {2, "ALFA"}, {3, "Gamma"}, {4, "alfa2"}}) {
        c.Add(code)->Descrizione = text;
    }
    std::vector<int> codes;
    const auto sorted = c.GetSorted();
    for (const auto& q : *sorted) {
        codes.push_back(q->Codice);
    }
    EXPECT_EQ((std::vector<int>{2, 4, 1, 3}), codes);
}

} // namespace
} // namespace sq
