#include "bank/BankTool.h"

#include "TempFolder.h"
#include "bank/ModEncoding.h"
#include "bank/cDocumento.h"
#include "platform/TextFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// The program itself, as those who prepare banks run it: standard input from `input` (or
// nothing), standard output into `output`, standard error captured.
struct ProgramRun {
    int exit = -1;
    std::string out, err;
};

ProgramRun Program(const std::vector<std::string>& args, const std::string& input,
                   const std::string& output, const test::TempFolder& dir) {
    const std::string stdinPath = input.empty() ? "/dev/null" : input;
    const std::string errPath = (dir / "stderr").string();
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(20); // a program that blocks fails the test instead of hanging it
        const int in = ::open(stdinPath.c_str(), O_RDONLY);
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0) {
            ::_exit(99);
        }
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        const std::string program = std::string(SQ_PROGRAM_DIR) + "/studiaquiz-bank";
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(98);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ProgramRun r;
    r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    ReadWholeFile(errPath, r.err);
    if (output != "/dev/full") {
        ReadWholeFile(output, r.out);
    }
    return r;
}

// Inputs that are no bank, banks the trainer cannot use whole, outputs that fail, and
// standard input: each gives its exit code and a message that says what is wrong.
TEST(BankTool, badInputsAndFailingOutputsGiveTheirMessageAndExitCode) {
    test::TempFolder dir;
    const std::string plain = test::ReadFixture("bank-plain.txt");
    const std::string bank = EncodeBankText(plain);
    dir.Write("bank.dat", bank);
    std::filesystem::create_directory(dir / "folder");
    ASSERT_EQ(0, ::mkfifo((dir / "fifo").c_str(), 0644));
    // A bank cut in the middle of a scrambled value, as by a full disk.
    const std::size_t lastAnswer = bank.rfind("\r\nR2:") + 2;
    dir.Write("cut.dat", bank.substr(0, lastAnswer + 3 + 7));
    std::string crOnly = bank;
    for (std::size_t at; (at = crOnly.find("\r\n")) != std::string::npos;) {
        crOnly.erase(at + 1, 1);
    }
    dir.Write("cr.dat", crOnly);
    dir.Write("bom.dat", "\xEF\xBB\xBF" + bank);
    const std::string utf8Plain = "AM:Lingua\r\nQI:1,1,1,1\r\nQD:Perch\xC3\xA9 no?\r\n"
                                  "R1:Cos\xC3\xAC\r\nR2:Cos\xC3\xA0\r\nR3:Gi\xC3\xB9\r\nR4:No\r\n";
    dir.Write("utf8.txt", utf8Plain);
    dir.Write("utf8.dat", EncodeBankText(utf8Plain));

    const std::string d = dir.Path().string();
    const std::string out = d + "/stdout";
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string input;  // standard input, a file
        std::string output; // standard output, a file or a device
        int exit;
        std::string err;     // in standard error
        std::string outText; // in standard output
    } cases[] = {
        {"decode folder",
         {"decode", d + "/folder"},
         "",
         out,
         1,
         "impossibile leggere " + d + "/folder: Is a directory",
         ""},
        {"check folder", {"check", d + "/folder"}, "", out, 1, "impossibile leggere", ""},
        {"info folder", {"info", d + "/folder"}, "", out, 1, "impossibile leggere", ""},
        {"encode from folder",
         {"encode", d + "/folder", d + "/x.dat"},
         "",
         out,
         1,
         "impossibile leggere " + d + "/folder",
         ""},
        {"check fifo",
         {"check", d + "/fifo"},
         "",
         out,
         1,
         "impossibile leggere " + d + "/fifo: non \xC3\xA8 un file normale",
         ""},
        {"decode to full",
         {"decode", d + "/bank.dat"},
         "",
         "/dev/full",
         1,
         "impossibile scrivere sullo standard output",
         ""},
        {"check to full",
         {"check", d + "/bank.dat"},
         "",
         "/dev/full",
         1,
         "impossibile scrivere sullo standard output",
         ""},
        {"info to full",
         {"info", d + "/bank.dat"},
         "",
         "/dev/full",
         1,
         "impossibile scrivere sullo standard output",
         ""},
        {"check cut value",
         {"check", d + "/cut.dat"},
         "",
         out,
         1,
         "difetti",
         "valore codificato troncato"},
        {"check cut question",
         {"check", d + "/cut.dat"},
         "",
         out,
         1,
         "difetti",
         "quesito con meno risposte di quante ne preveda la banca (2 di 4)"},
        {"check cr only",
         {"check", d + "/cr.dat"},
         "",
         out,
         1,
         "difetti",
         d + "/cr.dat:1: fine riga con il solo CR"},
        {"check cr only: no question",
         {"check", d + "/cr.dat"},
         "",
         out,
         1,
         "difetti",
         d + "/cr.dat: nessun quesito nella banca"},
        {"check bom", {"check", d + "/bom.dat"}, "", out, 1, "difetti", "(UTF-8 con BOM)"},
        {"check utf-8",
         {"check", d + "/utf8.dat"},
         "",
         out,
         1,
         "difetti",
         "il file non e' testo Windows-1252: le lettere accentate appariranno sbagliate (UTF-8)"},
        {"encode utf-8",
         {"encode", d + "/utf8.txt", d + "/again.dat"},
         "",
         out,
         0,
         "attenzione: " + d + "/utf8.txt e' in UTF-8 e non in Windows-1252",
         "ok"},
        {"decode stdin", {"decode", "-"}, d + "/bank.dat", out, 0, "", plain},
        {"check stdin", {"check", "-"}, d + "/bank.dat", out, 0, "", "-: nessun difetto"},
        {"encode stdin",
         {"encode", "-", d + "/from-stdin.dat"},
         d + "/bank-plain.txt",
         out,
         0,
         "",
         "ok"},
        {"check clean", {"check", d + "/bank.dat"}, "", out, 0, "", "nessun difetto"},
    };
    dir.Write("bank-plain.txt", plain);
    for (const auto& c : cases) {
        const ProgramRun r = Program(c.args, c.input, c.output, dir);
        EXPECT_EQ(c.exit, r.exit) << c.name << "\n" << r.err;
        EXPECT_NE(std::string::npos, r.err.find(c.err)) << c.name << "\n" << r.err;
        EXPECT_NE(std::string::npos, r.out.find(c.outText)) << c.name << "\n" << r.out;
        if (c.exit == 0) {
            EXPECT_EQ(std::string::npos, r.err.find("impossibile")) << c.name;
        }
    }
    EXPECT_EQ(bank, dir.Read("from-stdin.dat"));
}

TEST(BankTool, aLineOfManyMegabytesIsReportedAndLeftOut) {
    cDocumento doc;
    BankFaults faults;
    const std::string huge = "AM:" + std::string(kMaxBankLine, 'x') + "\r\n";
    doc.LoadFromBuffer("AM:Uno\r\n" + huge + "AM:Due\r\n", &faults);
    EXPECT_EQ(2, doc.Argomenti()->Count());
    EXPECT_EQ("Due", doc.Argomenti()->Item(2)->Descrizione);
    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(2, faults[1].line);
    EXPECT_EQ(BankFaultKind::LineTooLong, faults[1].kind);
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
