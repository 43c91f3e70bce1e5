#include "bank/cQuesiti.h"

#include "bank/BankError.h"
#include "bank/cArgomenti.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

cQuesiti Three() {
    cQuesiti c;
    for (int code : {5, 17, 9}) {
        auto q = c.Add(code);
        q->RispostaCorretta = 1;
        for (int slot = 1; slot <= 4; ++slot) {
            q->SetRisposta(slot, std::string(1, char('A' + slot - 1)));
        }
    }
    return c;
}

TEST(cQuesiti, findsItemsByPositionKeyOrCode) {
    const cQuesiti c = Three();
    EXPECT_EQ(17, c.Item(2)->Codice);
    EXPECT_EQ(17, c.Item("cod17")->Codice);
    EXPECT_EQ(17, c.Item("COD17")->Codice);
    EXPECT_EQ(9, c.ItemByCodice(9)->Codice);
    EXPECT_EQ(nullptr, c.ItemByCodice(4));
    for (std::string_view missing : {"cod4", "cod017", "17", "cod", "codx"}) {
        EXPECT_THROW(c.Item(missing), BankError) << missing;
    }
    EXPECT_THROW(c.Item(0), BankError);
    EXPECT_THROW(c.Item(4), BankError);
}

TEST(cQuesiti, aCodeAlreadyPresentRaisesAndChangesNothing) {
    cQuesiti c = Three();
    EXPECT_THROW(c.Add(17), BankError);
    auto other = std::make_shared<cQuesito>();
    other->Codice = 5;
    EXPECT_THROW(c.AddObject(other), BankError);
    EXPECT_EQ(3, c.Count());
}

TEST(cQuesiti, collectionsShareTheirQuestions) {
    cQuesiti bank = Three();
    cQuesiti test;
    test.AddObject(bank.Item(3));
    test.Item(1)->RispostaData = 2;
    EXPECT_EQ(2, bank.ItemByCodice(9)->RispostaData);
    EXPECT_EQ(bank.Item(3).get(), test.Item("cod9").get());
}

TEST(cQuesiti, answerStringsHaveOneDigitPerQuestion) {
    cQuesiti c = Three();
    EXPECT_EQ("", cQuesiti().RisposteDate());
    EXPECT_EQ("000", c.RisposteDate());
    c.SetRisposteDate("301");
    EXPECT_EQ("301", c.RisposteDate());
    c.SetRisposteCorrette("342");
    EXPECT_EQ("342", c.RisposteCorrette());
    EXPECT_EQ(1, c.NumRisposteEsatte()); // only the first: the third is not answered
    EXPECT_EQ(1, c.NumberOfCorrectAnswers(4));
}

TEST(cQuesiti, aShortOrBadAnswerStringRaisesAfterSettingWhatCameBefore) {
    for (std::string_view bad : {"12", "1x3", "1 3"}) {
        cQuesiti c = Three();
        EXPECT_THROW(c.SetRisposteDate(bad), BankError) << bad;
        EXPECT_EQ(1, c.Item(1)->RispostaData) << bad;
        EXPECT_EQ(0, c.Item(3)->RispostaData) << bad;
    }
}

TEST(cQuesiti, correctAnswerFixMovesTheCorrectTextOfAnsweredQuestionsOnly) {
    cQuesiti c = Three(); // all correct under A
    c.SetRisposteDate("203");
    c.SetRisposteCorretteFix("333");
    // Answered: the correct text "A" goes to C, and C's text to A.
    EXPECT_EQ(3, c.Item(1)->RispostaCorretta);
    EXPECT_EQ("A", c.Item(1)->Risposta(3));
    EXPECT_EQ("C", c.Item(1)->Risposta(1));
    // Not answered: untouched.
    EXPECT_EQ(1, c.Item(2)->RispostaCorretta);
    EXPECT_EQ("A", c.Item(2)->Risposta(1));
    EXPECT_EQ(3, c.Item(3)->RispostaCorretta);
    EXPECT_EQ(1, c.NumRisposteEsatte());
}

TEST(cArgomenti, namesCompareWithoutCaseAndCodesFollowPosition) {
    cArgomenti topics;
    auto city = topics.Add("Citt\xE0");
    auto history = topics.Add("Storia");
    EXPECT_EQ(city, topics.Add("CITT\xC0"));
    EXPECT_EQ(2, topics.Count());
    EXPECT_EQ(2, history->Codice);
    EXPECT_EQ(history, topics.Item("storia"));
    EXPECT_EQ(history, topics.Item(2));
    EXPECT_EQ(nullptr, topics.SafeItem(3));
    EXPECT_EQ(nullptr, topics.SafeItem("Geografia"));
    EXPECT_THROW(topics.Item(3), BankError);
    EXPECT_THROW(topics.Item("Geografia"), BankError);
    topics.Clear();
    EXPECT_EQ(1, topics.Add("Nuovo")->Codice);
}

} // namespace
} // namespace sq
