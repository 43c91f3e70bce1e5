/*
 * Drives the trainer's import windows inside a Qt fixture, through choosing a way, picking the
 * folder of PDFs, converting them, downloading them from a local test server and finally choosing
 * a competition. Each test opens a window with a Show function, clicks buttons found by object
 * name, and waits for windows to appear or close. The fixture records messages in shown and dialog
 * titles in dialogTitles, answers file dialogs with nextFileName, and counts program ends in
 * programEnds. TearDown resets the converter and the runner that tests replace.
 */
#include "WindowFixture.h"
#include "import/ImportChain.h"
#include "import/ImportNavigation.h"
#include "import/frmImpElabora.h"
#include "netutil/LoopbackServer.h"
#include "platform/ProcessStarter.h"
#include "platform/qt/Preferences.h"
#include "state/ModGlobal.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace sq::test {
namespace {

// These are the twelve PDFs of two competitions, an archive and a grid for each of three topics,
// with the same names as the files in the import/official fixture folder.
const char* const kOfficial[] = {"1-Archivio_CulturaGenerale.pdf", "1-Griglia_CulturaGenerale.pdf",
                                 "1-Archivio_Attitudinali.pdf",    "1-Griglia_Attitudinali.pdf",
                                 "1-Archivio_Professionali.pdf",   "1-Griglia_Professionali.pdf",
                                 "2-Archivio_CulturaGenerale.pdf", "2-Griglia_CulturaGenerale.pdf",
                                 "2-Archivio_Attitudinali.pdf",    "2-Griglia_Attitudinali.pdf",
                                 "2-Archivio_Professionali.pdf",   "2-Griglia_Professionali.pdf"};

class ImportWindows : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        UseDemoBank();
        WriteList("www.example.invalid");
    }
    void TearDown() override {
        SetConverter({});
        SetWaitedRunner({});
        WindowFixture::TearDown();
    }
    // Rebuilds importa.lst with CRLF line ends, and the download test calls it again with the
    // loopback server's address. The second competition line has spaces around its fields, yet it
    // later reads as code 2 with file crc2.dat.
    void WriteList(const std::string& server) {
        std::string list =
            "indirizzo http://www.example.invalid/quesiti\r\nserver " + server + "\r\n";
        for (const char* name : kOfficial) {
            list += std::string("file ") + name + "\r\n";
        }
        list += "concorso 1;Istruttore;crc1.dat\r\nconcorso 2 ;Funzionario; crc2.dat\r\n";
        dir.Write("importa.lst", list);
    }
    static std::filesystem::path Official() { return FixturePath("import/official"); }
    // Looks up a top-level window by object name and then a child of the given type by its name.
    template <typename T> T* In(const char* window, const char* name) {
        return Child<T>(Window(window), name);
    }
    // Runs the conversion window on `source` and waits until it has gone.
    void Convert(const std::filesystem::path& source) {
        ShowConversionWindow(source);
        // Twenty seconds allow the converter to run on every file. The test fails if the window is
        // still open after that.
        ASSERT_TRUE(WaitFor([] { return !Window("frmImpElabora"); }, 20000));
    }
};

TEST_F(ImportWindows, theFirstWindowWantsAWayBeforeGoingOn) {
    ShowImportWindow();
    QWidget* w = Window("frmImporta");
    ASSERT_TRUE(w);
    EXPECT_EQ("Studiaquiz - Selezione file dei Quz", w->windowTitle());
    EXPECT_EQ("http://www.example.invalid/quesiti", In<QLineEdit>("frmImporta", "Text1")->text());
    EXPECT_TRUE(In<QLineEdit>("frmImporta", "Text1")->isReadOnly());
    auto* avanti = In<QPushButton>("frmImporta", "cmdAvanti");
    EXPECT_FALSE(avanti->isEnabled());

    // Picking a mode enables cmdAvanti and turns the other mode's option and labels grey while its
    // own turn black. Clicking optModo_0 afterwards turns its labels black again.
    In<QRadioButton>("frmImporta", "optModo_1")->click();
    EXPECT_TRUE(avanti->isEnabled());
    const QColor grey(128, 128, 128), black(0, 0, 0);
    for (const char* name : {"optModo_0", "lbRiga1_0", "lbRiga2_0"}) {
        EXPECT_EQ(grey, Child<QWidget>(w, name)->palette().color(QPalette::WindowText)) << name;
    }
    for (const char* name : {"optModo_1", "lbRiga1_1", "lbRiga2_1"}) {
        EXPECT_EQ(black, Child<QWidget>(w, name)->palette().color(QPalette::WindowText)) << name;
    }
    In<QRadioButton>("frmImporta", "optModo_0")->click();
    EXPECT_EQ(black, Child<QWidget>(w, "lbRiga2_0")->palette().color(QPalette::WindowText));
    avanti->click();
    // Going on replaces the first window with the folder window. The program must not end while
    // that window stands, and only cmdEsci ends it.
    ASSERT_TRUE(WaitFor([] { return Window("frmImpSelezionaCartella") && !Window("frmImporta"); }));
    EXPECT_EQ("Ti verrà ora chiesto di selezionare uno qualsiasi dei file che hai scaricato dal "
              "sito Internet del MEF.",
              In<QLabel>("frmImpSelezionaCartella", "lbHeader1")->text());
    Settle();
    EXPECT_EQ(0, programEnds);

    In<QPushButton>("frmImpSelezionaCartella", "cmdEsci")->click();
    ASSERT_TRUE(WaitFor([this] { return programEnds == 1; }));
}

TEST_F(ImportWindows, theFolderCheckListsTheMissingFilesAndKeepsTheWindow) {
    TempFolder saved;
    for (const char* name : kOfficial) {
        if (std::string(name) != "1-Griglia_Attitudinali.pdf" &&
            std::string(name) != "2-Archivio_Professionali.pdf") {
            std::filesystem::copy_file(Official() / name, saved / name);
        }
    }
    ShowFolderWindow();
    // An empty nextFileName answers the file dialog as cancelled, so the click records the dialog
    // title but shows no message.
    nextFileName.clear(); // the dialog cancelled: nothing happens
    In<QPushButton>("frmImpSelezionaCartella", "cmdAvanti")->click();
    EXPECT_TRUE(shown.empty());
    ASSERT_EQ(1u, dialogTitles.size());
    EXPECT_EQ("Seleziona uno dei file PDF dei quiz", dialogTitles[0]);

    // Any file of the folder may be picked. The check then lists the two PDFs left out of the
    // copy, in list order, keeps the folder window open and does not start the conversion.
    nextFileName = saved / "1-Archivio_CulturaGenerale.pdf";
    In<QPushButton>("frmImpSelezionaCartella", "cmdAvanti")->click();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("Nella cartella indicata NON sono presenti i seguenti file, necessari al "
              "funzionamento del programma:\r\n\r\n"
              "  - 1-Griglia_Attitudinali.pdf\r\n"
              "  - 2-Archivio_Professionali.pdf\r\n"
              "\r\nTutti i file PDF devono essere presenti nella stessa cartella!",
              shown[0].text);
    EXPECT_EQ("Attenzione!", shown[0].title);
    EXPECT_EQ(MessageIcon::Error, shown[0].icon);
    Settle();
    EXPECT_TRUE(Window("frmImpSelezionaCartella"));
    EXPECT_FALSE(Window("frmImpElabora"));
}

TEST_F(ImportWindows, aFolderOfOfficialFilesBecomesTheBankTheTrainerUsesAfterARestart) {
    ShowFolderWindow();
    nextFileName = Official() / "2-Griglia_Professionali.pdf";
    std::filesystem::path conversion;
    // The replacement notes the open window's conversion folder. It then clears itself while
    // calling RunAndWait, so the request runs as usual instead of coming back into this lambda,
    // and restores itself afterwards.
    SetWaitedRunner([&](const ProcessRequest& request, std::string& error, int& code) {
        if (auto* w = dynamic_cast<frmImpElabora*>(Window("frmImpElabora"))) {
            conversion = w->ConversionPath();
        }
        auto mine = SetWaitedRunner({});
        const bool ran = RunAndWait(request, error, &code);
        SetWaitedRunner(mine);
        return ran;
    });
    In<QPushButton>("frmImpSelezionaCartella", "cmdAvanti")->click();
    ASSERT_TRUE(WaitFor([] { return Window("frmSelConcorso") != nullptr; }, 20000));
    EXPECT_TRUE(shown.empty()) << (shown.empty() ? "" : shown[0].text);
    EXPECT_FALSE(conversion.empty());
    // The conversion folder exists only while frmImpElabora does, so by the time the competition
    // window shows it must be gone.
    EXPECT_FALSE(std::filesystem::exists(conversion)); // gone with its window
    EXPECT_TRUE(std::filesystem::exists(dir / "crc1.dat"));
    EXPECT_TRUE(std::filesystem::exists(dir / "conscal" / "crc2.txt"));

    auto* list = In<QTreeWidget>("frmSelConcorso", "lvLista");
    ASSERT_EQ(2, list->topLevelItemCount());
    EXPECT_EQ("Funzionario", list->topLevelItem(1)->text(1));
    // Argomento is set to 3 before choosing competition 2, and confirming the new competition
    // resets it to 0.
    SaveSetting("Argomento", "3");
    list->setCurrentItem(list->topLevelItem(1));
    In<QPushButton>("frmSelConcorso", "cmdOK")->click();
    ASSERT_TRUE(WaitFor([] { return Window("frmStart") && !Window("frmSelConcorso"); }));
    EXPECT_EQ("2", GetSetting("CodConcorso", ""));
    EXPECT_EQ("0", GetSetting("Argomento", "")); // another competition: all topics again
    EXPECT_EQ("crc2.dat", g_sFileDati);
    EXPECT_EQ("Polizia di Stato - 80 commissari - Funzionario", g_sTitoloEdizione);
    EXPECT_EQ("Studiaquiz - Polizia di Stato - 80 commissari - Funzionario",
              Window("frmStart")->windowTitle());

    // A restart: the stored choice holds while its bank is there, and the list marks it.
    g_sFileDati = kFileDati;
    // Starting from the default data file, as at startup, the stored CodConcorso is applied
    // because crc2.dat exists.
    ApplyStoredConcorso();
    EXPECT_EQ("crc2.dat", g_sFileDati);
    CloseAllWindows();
    ShowConcorsoWindow();
    EXPECT_EQ("2", In<QTreeWidget>("frmSelConcorso", "lvLista")->currentItem()->text(0));
    // Once crc2.dat is removed the stored choice is ignored, and both the data file and the
    // edition title stay at their defaults.
    std::filesystem::remove(dir / "crc2.dat");
    g_sFileDati = kFileDati;
    g_sTitoloEdizione = kTitoloEdizione;
    ApplyStoredConcorso();
    EXPECT_EQ(kFileDati, g_sFileDati);
    EXPECT_EQ(kTitoloEdizione, g_sTitoloEdizione);
}

TEST_F(ImportWindows, aConversionThatCannotRunSaysWhyAndStops) {
    // With no converter at that path the window shows why, and since no other window is open the
    // program ends. programEnds reaches 1 here and 2 after the second failed run.
    SetConverter("/nonexistent/pdftotext");
    Convert(Official());
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("Impossibile trovare il file \"pdftotext\", indispensabile per effettuare "
              "l'estrazione dei quesiti.\r\n\r\nReinstallare il programma.",
              shown[0].text);
    EXPECT_FALSE(std::filesystem::exists(dir / "crc1.dat"));
    // Nothing else is open: the failed conversion ends the program.
    ASSERT_TRUE(WaitFor([this] { return programEnds == 1; }));

    shown.clear();
    SetConverter("/bin/true");
    // A runner that reports success without writing any output makes the first archive fail, so no
    // competition window opens.
    SetWaitedRunner([](const ProcessRequest&, std::string&, int& code) {
        code = 0; // ran, wrote nothing
        return true;
    });
    Convert(Official());
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("Errore in conversione del file 1-Archivio_CulturaGenerale.pdf "
              "(file dest. non trovato)",
              shown[0].text);
    EXPECT_FALSE(Window("frmSelConcorso"));
    ASSERT_TRUE(WaitFor([this] { return programEnds == 2; }));
}

TEST_F(ImportWindows, theDownloadFetchesEveryFileOrNamesTheOneThatFailed) {
    LoopbackServer server;
    std::string missing;
    // Requests outside the expected path get status 400. The file name is the text after the
    // prefix up to the next space, and the name equal to missing gets 404, so that file's download
    // fails.
    server.Respond([&](const std::string& request) {
        const std::string prefix = "GET /binary/Intranet/bacheca/";
        if (request.rfind(prefix, 0) != 0) {
            return LoopbackServer::Response(400, "");
        }
        const std::string name =
            request.substr(prefix.size(), request.find(' ', prefix.size()) - prefix.size());
        if (name == missing) {
            return LoopbackServer::Response(404, "non trovato");
        }
        return LoopbackServer::Response(200, ReadFixture("import/official/" + name),
                                        "application/pdf");
    });
    WriteList(server.Address());

    // The archive listed before the missing grid is saved under Doc, the grid itself is not, and
    // the conversion window never opens.
    missing = "1-Griglia_Professionali.pdf";
    ShowDownloadWindow();
    In<QPushButton>("frmImpInternet", "cmdAvanti")->click();
    ASSERT_TRUE(WaitFor([] { return !Window("frmImpInternet"); }, 20000));
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("Errore in download del file 1-Griglia_Professionali.pdf (DL.Execute failed)",
              shown[0].text);
    EXPECT_TRUE(std::filesystem::exists(dir / "Doc" / "1-Archivio_Professionali.pdf"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Doc" / "1-Griglia_Professionali.pdf"));
    EXPECT_FALSE(Window("frmImpElabora"));

    shown.clear();
    missing.clear();
    ShowDownloadWindow();
    EXPECT_EQ("In attesa...", In<QLabel>("frmImpInternet", "lbStato")->text());
    In<QPushButton>("frmImpInternet", "cmdAvanti")->click();
    ASSERT_TRUE(WaitFor([] { return Window("frmSelConcorso") != nullptr; }, 20000));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ("Download completato, ora puoi scollegarti da Internet se necessario.",
              shown[0].text);
    EXPECT_EQ("Download concluso", shown[0].title);
    EXPECT_EQ(MessageIcon::Information, shown[0].icon);
    EXPECT_EQ(1u, shown.size());
    // After a full download, each file under Doc must equal its fixture byte for byte.
    for (const char* name : kOfficial) {
        EXPECT_EQ(ReadFixture(std::string("import/official/") + name),
                  dir.Read(std::string("Doc/") + name))
            << name;
    }
}

} // namespace
} // namespace sq::test
