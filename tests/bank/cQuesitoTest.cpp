#include "bank/cQuesito.h"

#include "bank/BankError.h"
#include "platform/Clock.h"
#include "platform/Random.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace sq {
namespace {

cQuesito Sample() {
    cQuesito q;
    q.Codice = 17;
    q.Descrizione = "DESCR";
    q.IDGazzetta = 120;
    q.RispostaCorretta = 3;
    q.RispostaData = 2;
    q.Difficolta = 2;
    q.Brano = "BRANO";
    q.Hint = "HINT";
    q.Note = "NOTE";
    q.Immagine = "IMG";
    for (int slot = 1; slot <= 5; ++slot) {
        q.SetRisposta(slot, std::string("R") + char('0' + slot));
    }
    q.SetArgomento(std::make_shared<cArgomento>(cArgomento{1, "Storia"}));
    return q;
}

TEST(cQuesitoSerial, writesElevenFieldsJoinedByNul) {
    using namespace std::string_literals;
    EXPECT_EQ("17\0DESCR\0"
              "3\0"
              "2\0"
              "2\0R1\0R2\0R3\0R4\0R5\0"
              "120"s,
              Sample().Serial());
}

TEST(cQuesitoSerial, readingLeavesMissingOrBadFieldsAsTheyWere) {
    using namespace std::string_literals;
    cQuesito q = Sample();
    q.SetSerial("5\0NUOVA\0"
                "4"s);
    EXPECT_EQ(5, q.Codice);
    EXPECT_EQ("NUOVA", q.Descrizione);
    EXPECT_EQ(4, q.RispostaCorretta);
    EXPECT_EQ(2, q.RispostaData);
    EXPECT_EQ("R1", q.Risposta(1));
    EXPECT_EQ(120, q.IDGazzetta);

    q.SetSerial("x\0D\0\0 7 \0"
                "2\0A\0B\0C\0D\0E\0"
                "99999999999"s);
    EXPECT_EQ(5, q.Codice);
    EXPECT_EQ(4, q.RispostaCorretta);
    EXPECT_EQ(7, q.RispostaData);
    EXPECT_EQ("E", q.Risposta(5));
    EXPECT_EQ(120, q.IDGazzetta);
}

TEST(cQuesito, cloneCopiesTheSerialFieldsOnly) {
    const cQuesito q = Sample();
    const auto clone = q.GetClone();
    EXPECT_EQ(q.Serial(), clone->Serial());
    EXPECT_EQ(nullptr, clone->Argomento());
    EXPECT_EQ("", clone->Brano);
    EXPECT_EQ("", clone->Hint);
    EXPECT_EQ("", clone->Note);
    EXPECT_EQ("", clone->Immagine);
}

TEST(cQuesito, answerSlotsOutsideOneToFiveRaise) {
    cQuesito q;
    for (int bad : {0, 6, -1}) {
        EXPECT_THROW(q.Risposta(bad), BankError);
        EXPECT_THROW(q.SetRisposta(bad, "x"), BankError);
    }
}

TEST(cQuesitoShuffle, theCorrectAndGivenAnswersFollowTheirTextsAndSlotFiveStays) {
    Random::Reseed();
    for (int round = 0; round < 200; ++round) {
        cQuesito q = Sample();
        q.ShuffleAnswers(4);
        EXPECT_EQ("R5", q.Risposta(5));
        EXPECT_EQ("R3", q.Risposta(q.RispostaCorretta));
        EXPECT_EQ("R2", q.Risposta(q.RispostaData));
        std::set<std::string> texts;
        for (int slot = 1; slot <= 4; ++slot) {
            texts.insert(q.Risposta(slot));
        }
        EXPECT_EQ((std::set<std::string>{"R1", "R2", "R3", "R4"}), texts);
    }
}

TEST(cQuesitoShuffle, reachesEveryOrderOfFourAnswers) {
    Random::Reseed();
    std::set<std::string> orders;
    for (int round = 0; round < 2000; ++round) {
        cQuesito q = Sample();
        q.ShuffleAnswers(4);
        orders.insert(q.Risposta(1) + q.Risposta(2) + q.Risposta(3) + q.Risposta(4));
    }
    EXPECT_EQ(24u, orders.size());
}

// The draw every shuffle has always made: slot floor(Next() * 256) mod 8 + 1, drawn again while
// it is beyond n or taken. The same seed must give the same orders, whatever the code.
TEST(cQuesitoShuffle, followsTheDrawOfTheSharedGenerator) {
    Clock::Fix(Clock::TimePoint{} + std::chrono::hours(24 * 365 * 50));
    for (int n : {1, 3, 4, 5}) {
        SCOPED_TRACE(n);
        Random::ResetSeedCounter();
        Random::Reseed();
        std::vector<std::array<int, 5>> expected(500);
        for (auto& order : expected) {
            std::array<bool, 5> taken{};
            for (int p = 0; p < n; ++p) {
                int k = 0;
                do {
                    k = (static_cast<int>(std::floor(Random::Next() * 256)) & 7) + 1;
                } while (k > n || taken[static_cast<std::size_t>(k - 1)]);
                taken[static_cast<std::size_t>(k - 1)] = true;
                order[static_cast<std::size_t>(p)] = k;
            }
        }
        Random::ResetSeedCounter();
        Random::Reseed();
        for (const auto& order : expected) {
            cQuesito q = Sample();
            q.RispostaCorretta = n;
            q.ShuffleAnswers(n);
            for (int p = 1; p <= n; ++p) {
                ASSERT_EQ("R" + std::to_string(order[static_cast<std::size_t>(p - 1)]),
                          q.Risposta(p));
            }
            ASSERT_EQ(n, std::string(q.Risposta(q.RispostaCorretta)).back() - '0');
        }
    }
    Clock::Release();
}

TEST(cQuesitoShuffle, edgeCounts) {
    cQuesito q = Sample();
    q.RispostaCorretta = 0; // not in 1..n: left as it was
    q.ShuffleAnswers(0);
    EXPECT_EQ(Sample().Serial().substr(0, 3), q.Serial().substr(0, 3));
    EXPECT_EQ("R1", q.Risposta(1));
    q.ShuffleAnswers(3);
    EXPECT_EQ(0, q.RispostaCorretta);
    EXPECT_EQ("R4", q.Risposta(4));
    EXPECT_THROW(q.ShuffleAnswers(6), BankError);
}

TEST(cQuesitoShuffle, anAnswerThatLooksLikeTheTakenMarkerDoesNotHang) {
    cQuesito q = Sample();
    q.SetRisposta(2, "-..-");
    q.RispostaCorretta = 2;
    q.ShuffleAnswers(4);
    EXPECT_EQ("-..-", q.Risposta(q.RispostaCorretta));
}

} // namespace
} // namespace sq
