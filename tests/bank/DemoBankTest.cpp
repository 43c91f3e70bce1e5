// The demo bank that ships beside the programs: what the trainer relies on must hold.
#include "bank/cDocumento.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>
#include <map>

namespace sq {
namespace {

class DemoBank : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        bank_ = new cDocumento;
        bank_->LoadFromText(std::filesystem::path(SQ_PROGRAM_DIR) / "vrx2010.dat", &faults_);
    }
    static void TearDownTestSuite() { delete bank_; }

    static cDocumento* bank_;
    static BankFaults faults_;
};

cDocumento* DemoBank::bank_ = nullptr;
BankFaults DemoBank::faults_;

TEST_F(DemoBank, loadsWithoutAFaultyLine) {
    EXPECT_TRUE(faults_.empty());
    EXPECT_EQ(5, bank_->Argomenti()->Count());
    EXPECT_EQ(4, bank_->NumRisposte());
}

TEST_F(DemoBank, everyTopicCanFillTheExamQuotas) {
    std::map<std::pair<int, int>, int> count; // (topic, difficulty)
    int annulled = 0;
    for (const auto& q : *bank_->Quesiti()) {
        ASSERT_NE(nullptr, q->Argomento()) << q->Codice;
        ++count[{q->Argomento()->Codice, q->Difficolta}];
        annulled += q->Difficolta == cQuesito::kAnnullato ? 1 : 0;
    }
    for (int topic = 1; topic <= 5; ++topic) {
        EXPECT_GE(count[std::make_pair(topic, 1)], 12) << topic;
        EXPECT_GE(count[std::make_pair(topic, 2)], 20) << topic;
        EXPECT_GE(count[std::make_pair(topic, 3)], 8) << topic;
    }
    EXPECT_GE(annulled, 3);
}

TEST_F(DemoBank, everyQuestionHasFourAnswersAndOneOfThemIsRight) {
    for (const auto& q : *bank_->Quesiti()) {
        EXPECT_GE(q->RispostaCorretta, 1) << q->IDGazzetta;
        EXPECT_LE(q->RispostaCorretta, 4) << q->IDGazzetta;
        EXPECT_FALSE(q->VisualDescrizione().empty()) << q->IDGazzetta;
        for (int slot = 1; slot <= 4; ++slot) {
            EXPECT_FALSE(q->VisualRisposta(slot).empty()) << q->IDGazzetta << " " << slot;
        }
        EXPECT_EQ("", q->Risposta(5)) << q->IDGazzetta;
        EXPECT_NO_THROW(q->VisualBrano() + q->VisualHint() + q->VisualNote()) << q->IDGazzetta;
    }
}

TEST_F(DemoBank, topicsLieTogetherInRisingOfficialNumber) {
    int previousTopic = 0;
    std::int32_t previousId = 0;
    for (const auto& q : *bank_->Quesiti()) {
        EXPECT_GE(q->Argomento()->Codice, previousTopic) << q->IDGazzetta;
        EXPECT_GT(q->IDGazzetta, previousId);
        previousTopic = q->Argomento()->Codice;
        previousId = q->IDGazzetta;
    }
}

TEST_F(DemoBank, showsPassagesExplanationsNotesAndPicturesThatExist) {
    int passages = 0, hints = 0, notes = 0, pictures = 0;
    for (const auto& q : *bank_->Quesiti()) {
        passages += q->Brano.empty() ? 0 : 1;
        hints += q->Hint.empty() ? 0 : 1;
        notes += q->Note.empty() ? 0 : 1;
        if (!q->Immagine.empty()) {
            ++pictures;
            std::string gif;
            const auto path = std::filesystem::path(SQ_PROGRAM_DIR) / "img" /
                              ("dom" + std::to_string(q->IDGazzetta) + ".gif");
            ASSERT_TRUE(ReadWholeFile(path, gif)) << path;
            EXPECT_EQ("GIF89a", gif.substr(0, 6)) << path;
        }
    }
    EXPECT_GE(passages, 5);
    EXPECT_GE(hints, 20);
    EXPECT_GE(notes, 5);
    EXPECT_GE(pictures, 2);
}

} // namespace
} // namespace sq
