// The demo bank that ships beside the programs: what the trainer relies on must hold.
#include "bank/cDocumento.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace sq {
namespace {

// One bank is loaded for the whole suite and shared by every test, so tests only read bank_ and
// must never change it.
class DemoBank : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        bank_ = new cDocumento;
        // Lines the loader could not read go into faults_. loadsWithoutAFaultyLine expects none.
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
    // The topic loops (1..5) and answer-slot loops (1..4) in the other tests rely on these two
    // counts.
    EXPECT_EQ(5, bank_->Argomenti()->Count());
    EXPECT_EQ(4, bank_->NumRisposte());
}

TEST_F(DemoBank, everyTopicCanFillTheExamQuotas) {
    // std::map gives 0 for a pair never seen, so a topic with no question at some difficulty fails
    // the quota instead of being skipped.
    std::map<std::pair<int, int>, int> count; // (topic, difficulty)
    int annulled = 0;
    for (const auto& q : *bank_->Quesiti()) {
        // ASSERT stops the test before Argomento() is used as a pointer on the next line.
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
    // Visual getters decode and render the stored fields. Slot 5 is past the four answers and must
    // give an empty string, not an error.
    for (const auto& q : *bank_->Quesiti()) {
        EXPECT_GE(q->RispostaCorretta, 1) << q->IDGazzetta;
        EXPECT_LE(q->RispostaCorretta, 4) << q->IDGazzetta;
        EXPECT_FALSE(q->VisualDescrizione().empty()) << q->IDGazzetta;
        for (int slot = 1; slot <= 4; ++slot) {
            EXPECT_FALSE(q->VisualRisposta(slot).empty()) << q->IDGazzetta << " " << slot;
        }
        EXPECT_EQ("", q->Risposta(5)) << q->IDGazzetta;
        // Passage, hint and note may be empty, but decoding them must not throw.
        EXPECT_NO_THROW(q->VisualBrano() + q->VisualHint() + q->VisualNote()) << q->IDGazzetta;
    }
}

TEST_F(DemoBank, topicsLieTogetherInRisingOfficialNumber) {
    int previousTopic = 0;
    std::int32_t previousId = 0;
    for (const auto& q : *bank_->Quesiti()) {
        EXPECT_GE(q->Argomento()->Codice, previousTopic) << q->IDGazzetta;
        // A strictly rising IDGazzetta also rules out a repeated ID. A topic code that never falls
        // keeps each topic's questions together.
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
            // The file name comes from IDGazzetta, not from Immagine, so ID 123 needs
            // img/dom123.gif starting with the GIF89a header.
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

// The picture viewer opens only for a question without passage and explanation: a picture
// behind either is never offered, and the question cannot be answered from the screen.
TEST_F(DemoBank, everyPictureCanBeOpened) {
    for (const auto& q : *bank_->Quesiti()) {
        if (!q->Immagine.empty()) {
            EXPECT_EQ("", q->VisualHint()) << q->IDGazzetta;
            EXPECT_EQ("", q->VisualBrano()) << q->IDGazzetta;
        }
    }
}

// What the rendering spells out for symbols it cannot show ("[pi]", ">=") reads badly.
TEST_F(DemoBank, noTextShowsASpelledOutSymbol) {
    for (const auto& q : *bank_->Quesiti()) {
        std::vector<std::string> texts = {q->VisualDescrizione(), q->VisualBrano(),
                                          q->VisualHint()};
        for (int slot = 1; slot <= 4; ++slot) {
            texts.push_back(q->VisualRisposta(slot));
        }
        for (const auto& text : texts) {
            // "[" catches every bracketed spelled-out name. The text is converted from CP1252 to
            // UTF-8 only for the failure message.
            for (const char* symbol : {"[", ">=", "<=", "<>"}) {
                EXPECT_EQ(std::string::npos, text.find(symbol))
                    << q->IDGazzetta << ": " << Cp1252ToUtf8(text);
            }
        }
    }
}

// Folds case and collapses any run of whitespace into one space, trimming both ends, so "  A \t B
// " and "a b" compare equal.
std::string Normalized(const std::string& text) {
    std::istringstream words(FoldCaseCp1252(text));
    std::string word, out;
    while (words >> word) {
        out += out.empty() ? word : " " + word;
    }
    return out;
}

// The same question twice: the same text with the same answers, or the same answers with the
// same one right (the same fact asked in other words).
TEST_F(DemoBank, noQuestionIsAskedTwice) {
    std::map<std::string, std::int32_t> byTextAndAnswers, byAnswersAndKey;
    for (const auto& q : *bank_->Quesiti()) {
        std::vector<std::string> answers;
        for (int slot = 1; slot <= 4; ++slot) {
            answers.push_back(Normalized(q->VisualRisposta(slot)));
        }
        // The right answer is taken before sorting, because sorting loses slot order. This relies
        // on RispostaCorretta being 1–4, which everyQuestionHasFourAnswersAndOneOfThemIsRight
        // checks.
        const std::string right = answers[static_cast<std::size_t>(q->RispostaCorretta - 1)];
        std::sort(answers.begin(), answers.end());
        std::string all;
        for (const auto& a : answers) {
            all += a + '\n';
        }
        // emplace does not overwrite an existing key, so on a repeat text->second is the ID of the
        // question seen first.
        const auto [text, newText] = byTextAndAnswers.emplace(
            Normalized(q->VisualDescrizione()) + '\n' + all, q->IDGazzetta);
        EXPECT_TRUE(newText) << q->IDGazzetta << " repeats " << text->second;
        const auto [key, newKey] = byAnswersAndKey.emplace(all + right, q->IDGazzetta);
        EXPECT_TRUE(newKey) << q->IDGazzetta << " asks what " << key->second << " asks";
    }
}

} // namespace
} // namespace sq
