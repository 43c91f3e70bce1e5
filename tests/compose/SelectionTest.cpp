#include "TrainerFixture.h"
#include "bank/cDocumento.h"
#include "compose/IQuesitoSorter.h"
#include "compose/cEsaSorter.h"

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
