#include "bank/BankFingerprint.h"

#include "TempFolder.h"
#include "bank/cDocumento.h"
#include "bank/cQuesiti.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace sq {
namespace {

// Fingerprints are kept in files beside the statistics, and compared with those of the bank
// at every load: the same bank must give the same fingerprints in every version.
TEST(FingerprintBank, givesTheFingerprintsKeptInFiles) {
    // Texts of every length around a word, with and without dashes, lower-case letters and
    // other bytes, in a count of questions that is no multiple of anything.
    std::mt19937 random(20261213);
    // Past the symbols: what needs folding, then bytes only taken for it at first sight.
    const std::string symbols = "ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789-abcxyz! \xE0";
    auto text = [&](bool plain) {
        std::string out(random() % 41, 'A');
        for (char& c : out) {
            c = symbols[random() % (plain ? 35 : symbols.size())];
        }
        return out;
    };
    std::string bank = "AM:Storia\r\nAM:Geografia\r\n";
    for (int q = 1; q <= 203; ++q) {
        bank += "QI:" + std::to_string(q) + "," + std::to_string(q % 3) + ",1,1\r\n";
        bank += "QD:" + text(q % 5 != 0) + "\r\n";
        for (int slot = 1; slot <= 1 + q % 5; ++slot) {
            bank += "R" + std::to_string(slot) + ":" + text(q % 7 != 0) + "\r\n";
        }
    }

    // Taken as the bank is read, or afterwards from the loaded texts.
    for (const TextHashes hashes : {TextHashes::Skip, TextHashes::Take}) {
        SCOPED_TRACE(hashes == TextHashes::Take ? "taken while loading" : "taken afterwards");
        cDocumento demo;
        demo.LoadFromText(std::filesystem::path(SQ_PROGRAM_DIR) / "vrx2010.dat", nullptr, hashes);
        ASSERT_GT(demo.Quesiti()->Count(), 300);
        cDocumento generated;
        generated.LoadFromBuffer(bank, nullptr, hashes);
        ASSERT_EQ(203, generated.Quesiti()->Count());

        // As the fingerprints of earlier versions were.
        EXPECT_EQ(0x041f1a895407bfd6u, FingerprintBank(*demo.Quesiti()).BankHash());
        EXPECT_EQ(0xf5e6c529ee589f0au, FingerprintBank(*generated.Quesiti()).BankHash());
    }
}

std::vector<std::uint64_t> TextHashesOf(const cQuesiti& questions) {
    std::vector<std::uint64_t> hashes;
    for (const auto& print : FingerprintBank(questions).questions) {
        hashes.push_back(print.text);
    }
    return hashes;
}

// The same texts in questions of their own, hashed from nothing.
std::vector<std::uint64_t> TextHashesOfCopies(const cQuesiti& questions) {
    cQuesiti copies;
    for (const auto& q : questions) {
        copies.AddObject(q->GetClone());
    }
    return TextHashesOf(copies);
}

// The loader takes the text hashes as it reads; whatever changes a text afterwards, and texts
// that come in another order, must give what hashing the texts as they are gives.
TEST(FingerprintBank, textsChangedOrReadOutOfOrderAreHashedAsTheyAre) {
    const std::string bank = "AM:Storia\r\nNR:5\r\n"
                             "QI:1,1,1,1\r\nQD:ABC\r\nR1:DEF\r\nR2:GHI\r\nR3:JKL\r\nR4:MNO\r\n"
                             "QI:2,1,1,1\r\nR2:GHI\r\nR1:DEF\r\nQD:ABC\r\n"
                             "QI:3,1,1,1\r\nQD:ABC\r\nQD:XYZ\r\nR5:PQR\r\n"
                             "QI:4,1,1,1\r\nR1:d-e-f\r\nQD:ABC\r\n"
                             "QI:5,1,1,1\r\nQD:ABCDEFGHIJK\r\nNO:NOTA\r\nR3:STUVWXYZ12\r\nR1:A\r\n";
    cDocumento doc;
    doc.LoadFromBuffer(bank, nullptr, TextHashes::Take);
    cQuesiti& questions = *doc.Quesiti();
    ASSERT_EQ(5, questions.Count());
    EXPECT_EQ(TextHashesOfCopies(questions), TextHashesOf(questions));

    questions.ShuffleAnswers();
    EXPECT_EQ(TextHashesOfCopies(questions), TextHashesOf(questions));

    questions.Item(1)->Descrizione = "ABD";
    questions.Item(2)->SwapRisposte(1, 2);
    questions.Item(5)->SetRisposta(4, "QRS");
    EXPECT_EQ(TextHashesOfCopies(questions), TextHashesOf(questions));
}

} // namespace
} // namespace sq
