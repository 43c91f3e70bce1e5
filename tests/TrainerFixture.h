// A trainer's world for core tests: a temporary program folder holding a bank, the shared
// state reset, the clock stopped, and message boxes recorded instead of shown.
#pragma once

#include "TempFolder.h"
#include "bank/cQuesiti.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sq::test {

// One question of a generated bank.
struct BankQuestion {
    int id = 0; // official number
    int topic = 1;
    int difficulty = 1; // 9 = annulled
    int correct = 1;
    std::string text; // plain; empty gives "Domanda <id>"
};

inline BankQuestion Q(int id, int topic = 1, int difficulty = 1, int correct = 1) {
    return {id, topic, difficulty, correct, {}};
}

// The official numbers, or the codes, of a collection's questions in order.
std::vector<int> Ids(const cQuesiti& questions);
std::vector<int> Codes(const cQuesiti& questions);

class TrainerFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the bank "vrx2010.dat" into the program folder: plain texts encoded, answers
    // "A<id>".."D<id>" with the correct one at `correct`.
    void WriteBank(const std::vector<std::string>& topics,
                   const std::vector<BankQuestion>& questions);
    // The bank of the trainer's demo, copied into the program folder.
    void UseDemoBank();

    TempFolder dir;
    std::vector<MessageRequest> shown; // every message box, in order
    MessageAnswer nextAnswer = MessageAnswer::Ok;

private:
    MessageHandler previous_;
};

} // namespace sq::test
