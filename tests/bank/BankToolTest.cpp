#include "bank/BankTool.h"

#include "TempFolder.h"
#include "bank/ModEncoding.h"
#include "bank/cDocumento.h"

#include <gtest/gtest.h>
#include <sstream>

namespace sq {
namespace {

struct ToolRun {
    int exit = -1;
    std::string out, err;
};

ToolRun Tool(std::vector<std::string> args) {
    std::ostringstream out, err;
    ToolRun r;
    r.exit = RunBankTool(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

TEST(BankTool, badUsageExitsWithTwoAndHelpWithZero) {
    for (auto args :
         std::vector<std::vector<std::string>>{{}, {"encode", "a"}, {"frobnicate", "x"}}) {
        const ToolRun r = Tool(args);
        EXPECT_EQ(kToolUsage, r.exit);
        EXPECT_NE(std::string::npos, r.err.find("Uso:"));
    }
    const ToolRun help = Tool({"--help"});
    EXPECT_EQ(kToolOk, help.exit);
    EXPECT_NE(std::string::npos, help.out.find("decode BANCA"));
}

TEST(BankTool, encodeThenDecodeThenEncodeGivesTheSameFile) {
    test::TempFolder dir;
    const ToolRun enc = Tool({"encode", test::FixturePath("bank-plain.txt"), dir / "bank.dat"});
    EXPECT_EQ(kToolOk, enc.exit);
    EXPECT_EQ("ok\n", enc.out);
    const ToolRun dec = Tool({"decode", dir / "bank.dat"});
    EXPECT_EQ(kToolOk, dec.exit);
    EXPECT_EQ(test::ReadFixture("bank-plain.txt"), dec.out);
}

TEST(BankTool, unreadableInputExitsWithOne) {
    for (std::string command : {"decode", "check", "info"}) {
        const ToolRun r = Tool({command, "/nonexistent/bank.dat"});
        EXPECT_EQ(kToolFaults, r.exit) << command;
        EXPECT_NE(std::string::npos, r.err.find("impossibile leggere")) << command;
    }
    EXPECT_EQ(kToolFaults, Tool({"encode", "/nonexistent/plain.txt", "/tmp/x.dat"}).exit);
}

TEST(BankTool, checkListsFaultyLinesWithNumbersAndReasons) {
    const std::string path = test::FixturePath("bank-faults.dat");
    const ToolRun r = Tool({"check", path});
    EXPECT_EQ(kToolFaults, r.exit);
    for (std::string line :
         {":1: valore prima del primo \"QI:\"", ":6: etichetta scritta in minuscolo (qd:)",
          ":7: campo non decodificabile", ":9: argomento inesistente (7)",
          ":10: campo mancante (difficolta')", ":12: riga troppo corta"}) {
        EXPECT_NE(std::string::npos, r.out.find(path + line)) << line << "\n" << r.out;
    }
}

TEST(BankTool, infoCountsQuestionsPerTopicAndDifficulty) {
    test::TempFolder dir;
    Tool({"encode", test::FixturePath("bank-plain.txt"), dir / "bank.dat"});
    const ToolRun r = Tool({"info", dir / "bank.dat"});
    EXPECT_EQ(kToolOk, r.exit);
    EXPECT_NE(std::string::npos, r.out.find("Risposte per quesito: 4"));
    // Topic 1: one easy and one annulled question; topic names come out as UTF-8.
    EXPECT_NE(std::string::npos, r.out.find("  1  Costituzione                                     "
                                            "1         0         0         1         2"))
        << r.out;
    EXPECT_NE(std::string::npos, r.out.find("Citt\xC3\xA0 e regioni")) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("Totale                                           1    "
                                            "     1         1         1         4"))
        << r.out;
}

// The diff lists what moves, is corrected, comes or goes, with the matching that keeps the
// statistics; questions that stay where they were are not listed.
TEST(BankTool, diffListsTheMatchingOfTwoBanks) {
    test::TempFolder dir;
    auto bank = [](std::vector<std::pair<int, std::string>> questions) {
        std::string text = "AM:Storia\r\n";
        for (const auto& [id, question] : questions) {
            text += "QI:" + std::to_string(id) + ",1,1,1\r\nQD:" + EncodeField(question, false) +
                    "\r\nR1:" + EncodeField("si", false) + "\r\nR2:" + EncodeField("no", false) +
                    "\r\n";
        }
        return text;
    };
    dir.Write("old.dat", bank({{1, "Uno"}, {2, "Due"}, {3, "Tre"}, {4, "Quattro"}}));
    dir.Write("new.dat", bank({{1, "Uno"}, {5, "Cinque"}, {2, "Due"}, {3, "Tre, corretta"}}));
    const ToolRun r = Tool({"diff", dir / "old.dat", dir / "new.dat"});
    EXPECT_EQ(kToolOk, r.exit);
    const std::string expected = "   vecchio     nuovo    n.uff.  esito\n"
                                 "         -         2         5  nuovo\n"
                                 "         2         3         2  spostato\n"
                                 "         3         4         3  testo corretto e spostato\n"
                                 "         4         -         4  tolto\n"
                                 "\n"
                                 "Stesso testo: 2; testo corretto: 1; spostati: 2; nuovi: 1; "
                                 "tolti: 1\n";
    EXPECT_NE(std::string::npos, r.out.find(expected)) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("(4 quesiti)"));

    EXPECT_EQ(kToolUsage, Tool({"diff", dir / "old.dat"}).exit);
    const ToolRun missing = Tool({"diff", dir / "old.dat", "/nonexistent/new.dat"});
    EXPECT_EQ(kToolFaults, missing.exit);
    EXPECT_NE(std::string::npos, missing.err.find("impossibile leggere"));
}

} // namespace
} // namespace sq
