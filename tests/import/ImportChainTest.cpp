/*
 * Runs the command-line import tool on fixture folders of PDFs and checks its exit codes, its
 * messages and the bank files it writes. Import captures both output streams of one run, and
 * GridLetters reads the expected answer letters from a fixture list. The bank test loads each
 * written file back with cDocumento and compares codes, per-topic numbering and correct letters
 * with that list. Other tests replace the converter and the process runner through setters and
 * reset them afterwards, and the last one checks the permissions and the removal of the temporary
 * conversion folder.
 */
#include "import/ImportChain.h"

#include "TempFolder.h"
#include "bank/BankTool.h"
#include "import/ImportTool.h"
#include "platform/ProcessStarter.h"
#include "platform/TextFile.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace sq {
namespace {

struct ToolRun {
    int exit = -1;
    std::string out, err;
};

// Everything the tool writes to out and err is gathered into strings, so a test can search for a
// message anywhere in them with find.
ToolRun Import(std::vector<std::string> args) {
    std::ostringstream out, err;
    ToolRun r;
    r.exit = RunImportTool(args, out, err, false);
    r.out = out.str();
    r.err = err.str();
    return r;
}

std::string Official() {
    return test::FixturePath("import/official").string();
}

// The correct letters of the archived questions, as the grids were generated.
std::map<std::string, std::string> GridLetters() {
    std::map<std::string, std::string> letters;
    ForEachLine(test::ReadFixture("import/src/griglie.txt"), [&](std::string_view line) {
        std::istringstream in{std::string(line)};
        std::string name, size, given;
        // Blank lines, lines starting with # and lines without three whitespace-separated fields
        // are skipped. The middle field is read but not used.
        if (line.empty() || line[0] == '#' || !(in >> name >> size >> given)) {
            return;
        }
        // Letters are upper-cased so the grid list may write them in either case. Each name, such
        // as 1-Griglia_CulturaGenerale, maps to its string of letters.
        for (auto& c : given) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        letters[name] = given;
    });
    return letters;
}

TEST(ImportChain, officialPdfsBecomeBanksThatLoadAndMatchTheirSources) {
    test::TempFolder out;
    const ToolRun r = Import({Official(), "--out", out.Path().string()});
    ASSERT_EQ(kToolOk, r.exit) << r.out << r.err;
    EXPECT_NE(std::string::npos, r.out.find("Cultura generale: 14 quesiti, griglia di 1000"));
    EXPECT_NE(std::string::npos, r.out.find("Test professionali: 4 quesiti, griglia di 1500"));
    EXPECT_EQ("1;Concorso pubblico, per esami, a 6 posti di istruttore amministrativo, "
              "categoria C, posizione economica C1\r\n"
              "2;Concorso pubblico a 3 posti di funzionario informatico, categoria D\r\n",
              out.Read("crc.con"));

    const auto letters = GridLetters();
    const char* topics[] = {"CulturaGenerale", "Attitudinali", "Professionali"};
    for (const std::string n : {"1", "2"}) {
        cDocumento doc;
        BankFaults faults;
        doc.LoadFromText(out / ("crc" + n + ".dat"), &faults);
        EXPECT_TRUE(faults.empty()) << n;
        EXPECT_EQ(3, doc.NumRisposte());
        ASSERT_EQ(3, doc.Argomenti()->Count());
        // Codes run across the topics; the correct letters are those of each topic's grid.
        int code = 0;
        // Codes are checked with one counter that runs across topics 1 to 3 in bank order, while
        // IDGazzetta restarts at 1 in each topic and is checked as read's length plus one.
        // RispostaCorretta 1 becomes 'A' and 2 becomes 'B', so each topic yields a letter string
        // that can be compared with its grid.
        for (int t = 1; t <= 3; ++t) {
            std::string read;
            for (const auto& q : *doc.Quesiti()) {
                if (q->Argomento()->Codice == t) {
                    EXPECT_EQ(++code, q->Codice);
                    EXPECT_EQ(static_cast<int>(read.size()) + 1, q->IDGazzetta);
                    read += static_cast<char>('A' + q->RispostaCorretta - 1);
                }
            }
            EXPECT_EQ(letters.at(n + "-Griglia_" + topics[t - 1]), read) << n << " " << t;
        }
        // After the three topics the counter must equal the number of questions, so no question
        // may belong to a topic outside 1 to 3.
        EXPECT_EQ(code, doc.Quesiti()->Count());
    }

    cDocumento one;
    one.LoadFromText(out / "crc1.dat");
    struct Row {
        int code;
        std::string question, a, b, c;
    };
    const std::vector<Row> rows = {
        {1,
         "In quale anno \xE8 entrata in vigore la Costituzione della Repubblica italiana, "
         "approvata dall'Assemblea costituente nel dicembre dell'anno precedente?",
         "1948", "1946", "1950"},
        {3, "Chi ha scritto \xABI promessi sposi\xBB?", "Giacomo Leopardi", "Ugo Foscolo",
         "Alessandro Manzoni"},
        {6, "Quale organo elegge il Presidente della Repubblica?",
         "Il Parlamento in seduta comune, integrato dai delegati regionali",
         "Il Senato della Repubblica", "Il corpo elettorale con voto diretto"},
        // Past the page break of the first archive: the repeated page header is skipped.
        {14, "Che cosa stabilisce l'articolo 1 della Costituzione?",
         "Che la bandiera della Repubblica \xE8 il tricolore",
         "Che l'Italia \xE8 una Repubblica democratica, fondata sul lavoro",
         "Che la lingua ufficiale \xE8 l'italiano"},
        // A "D) " line in a three-answer bank continues answer C.
        {16,
         "Se tutti i gatti sono felini e alcuni felini sono domestici, quale conclusione "
         "\xE8 certa?",
         "Tutti i gatti sono domestici", "Nessun gatto \xE8 domestico",
         "Nessuna delle altre conclusioni \xE8 certa: le premesse non bastano D) questa riga "
         "prosegue la risposta C"},
    };
    // Each question is looked up by its code. The Visual accessors must return the expected text
    // byte for byte, including the escaped non-ASCII bytes.
    for (const auto& row : rows) {
        const auto& q = one.Quesiti()->Item(row.code);
        EXPECT_EQ(row.question, q->VisualDescrizione()) << row.code;
        EXPECT_EQ(row.a, q->VisualRisposta(1)) << row.code;
        EXPECT_EQ(row.b, q->VisualRisposta(2)) << row.code;
        EXPECT_EQ(row.c, q->VisualRisposta(3)) << row.code;
    }
}

TEST(ImportChain, faultsAreListedWithFileAndLineAndExitOne) {
    test::TempFolder out;
    const ToolRun r =
        Import({test::FixturePath("import/faulty").string(), "--out", out.Path().string()});
    // One failing competition gives kToolFaults. The message names the PDF, the line of the
    // converted text and the expected answer letter, and no bank file is written for that
    // competition.
    EXPECT_EQ(kToolFaults, r.exit);
    EXPECT_NE(std::string::npos, r.out.find("Concorso 3: importazione interrotta"));
    EXPECT_NE(std::string::npos,
              r.out.find("3-Archivio_CulturaGenerale.pdf: riga 13 del testo convertito: "
                         "risposta B) fuori ordine nel quesito 2 (attesa A)"))
        << r.out;
    EXPECT_NE(std::string::npos, r.out.find("3-Griglia_CulturaGenerale.pdf: la griglia ha 12"));
    EXPECT_FALSE(std::filesystem::exists(out / "crc3.dat"));
}

TEST(ImportChain, usageAndUnusableInputs) {
    test::TempFolder empty;
    struct Case {
        std::vector<std::string> args;
        int exit;
        const char* message;
    };
    // Argument errors give kToolUsage, while a folder that cannot be read or that holds no PDF
    // gives kToolFaults. Both kinds are reported on the error stream, which is the stream the loop
    // searches.
    const std::vector<Case> cases = {
        {{}, kToolUsage, "manca la cartella"},
        {{"a", "b"}, kToolUsage, "argomento non valido: b"},
        {{"a", "--out"}, kToolUsage, "argomento non valido: --out"},
        {{"--frobnicate"}, kToolUsage, "argomento non valido"},
        {{"/nonexistent/folder"}, kToolFaults, "impossibile leggere la cartella"},
        {{empty.Path().string()}, kToolFaults, "nessun file PDF"},
    };
    for (const auto& c : cases) {
        const ToolRun r = Import(c.args);
        EXPECT_EQ(c.exit, r.exit) << r.err;
        EXPECT_NE(std::string::npos, r.err.find(c.message)) << r.err;
    }
    EXPECT_EQ(kToolOk, Import({"--help"}).exit);
}

TEST(ImportChain, aMissingConverterOrAConverterWithoutOutputIsNamed) {
    test::TempFolder out;
    SetConverter("/nonexistent/pdftotext");
    ToolRun r = Import({Official(), "--out", out.Path().string()});
    EXPECT_EQ(kToolFaults, r.exit);
    EXPECT_NE(std::string::npos, r.err.find("Impossibile trovare il file \"pdftotext\""));

    // The converter path now exists, but the runner is replaced: it records each request and
    // reports success without writing any output file, so the tool must notice that the
    // destination is missing. Runner and converter are reset before the checks, so a failed
    // assertion cannot leave them set for later tests.
    SetConverter("/bin/true");
    std::vector<ProcessRequest> ran;
    SetWaitedRunner([&](const ProcessRequest& request, std::string&, int& exitCode) {
        ran.push_back(request);
        exitCode = 0;
        return true;
    });
    r = Import({Official(), "--out", out.Path().string()});
    SetWaitedRunner({});
    SetConverter({});
    EXPECT_EQ(kToolFaults, r.exit);
    EXPECT_NE(std::string::npos,
              r.err.find("Errore in conversione del file 1-Archivio_Attitudinali.pdf "
                         "(file dest. non trovato)"));
    ASSERT_EQ(1u, ran.size()); // the first failure stops the conversion
    // The converter receives exactly three arguments: the -nopgbrk option, the source PDF and an
    // output file named temp1.bin.
    ASSERT_EQ(3u, ran[0].arguments.size());
    EXPECT_EQ("-nopgbrk", ran[0].arguments[0]);
    EXPECT_EQ(Official() + "/1-Archivio_Attitudinali.pdf", ran[0].arguments[1]);
    EXPECT_EQ("temp1.bin", std::filesystem::path(ran[0].arguments[2]).filename());
}

TEST(ImportChain, theConversionFolderIsPrivateAndGoesAway) {
    std::filesystem::path seen;
    {
        // The folder lives only for this block. Its permissions must be exactly owner read, write
        // and execute, and the file written inside shows that the folder is removed even when it
        // is not empty.
        ConversionFolder folder;
        std::string error;
        ASSERT_TRUE(folder.Create(error));
        seen = folder.Path();
        EXPECT_EQ(std::filesystem::perms::owner_all,
                  std::filesystem::status(seen).permissions() & std::filesystem::perms::all);
        std::ofstream(seen / "temp1.bin") << "x";
    }
    EXPECT_FALSE(std::filesystem::exists(seen));
}

} // namespace
} // namespace sq
