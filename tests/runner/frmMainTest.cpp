/*
 * Drives the test window end to end through the setup window, with keys and mouse clicks as a user
 * would, and checks what it shows, the statistics record file and the log it writes. The fixture
 * writes a small bank and starts a test in bank order with answers unshuffled, then hands back the
 * test window. Text reads the window's labels, and Record reopens the statistics file so each
 * check sees what is on disk. Messages the program shows collect in shown, and file dialogs answer
 * with nextFileName. The test's globals are checked to be released when a test ends.
 */
#include "runner/frmMain.h"

#include "AsOtherUser.h"
#include "WindowFixture.h"
#include "bank/cDocumento.h"
#include "bank/cQuesiti.h"
#include "compose/BuildTest.h"
#include "state/ModGlobal.h"
#include "stats/cRecordBase.h"
#include "trainer/Main.h"
#include "trainer/Navigation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <limits>
#include <unistd.h>

namespace sq {
namespace {

class TestWindow : public test::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        nextAnswer = MessageAnswer::Yes; // "start with these settings?"
    }

    // Starts a test of the bank's `count` questions in bank order, answers as in the bank.
    // `otherUser`: the test starts as another user would start it (see AsOtherUser).
    frmMain* StartInBankOrder(int count, const char* minutes = nullptr, bool otherUser = false) {
        // Correct answers: B, C, A, D, B.
        const std::vector<test::BankQuestion> all = {test::Q(11, 1, 1, 2), test::Q(12, 1, 2, 3),
                                                     test::Q(13, 2, 3, 1), test::Q(14, 2, 1, 4),
                                                     test::Q(15, 2, 1, 2)};
        // Only the first count questions go in the bank, so a test of count questions covers the
        // whole bank and ends after its last one.
        WriteBank({"Uno", "Due"},
                  std::vector<test::BankQuestion>(all.begin(), all.begin() + count));
        EXPECT_TRUE(Main());
        QWidget* setup = Window("frmStart");
        // Unshuffled answers and bank order keep letters and numbers predictable: question n has
        // code 10+n, and its right letter is the one in the comment above.
        Child<QCheckBox>(setup, "ckDontMixAnswers")->setChecked(true);
        Child<QComboBox>(setup, "cbOrdine")->setCurrentIndex(kOrdineGazzetta);
        if (minutes) {
            Child<QPushButton>(setup, "ckAbilitaTempo")->setChecked(true);
            // Hours are emptied so that the limit is the minutes alone; "1" then shows as
            // 00:01:00.
            Child<QLineEdit>(setup, "txtOre")->setText("");
            Child<QLineEdit>(setup, "txtMin")->setText(minutes);
        }
        // The AsOtherUser guard lives only for the click, so only the start of the test runs under
        // it.
        if (otherUser) {
            test::AsOtherUser other(dir.Path());
            Child<QPushButton>(setup, "cmdInizia")->click();
        } else {
            Child<QPushButton>(setup, "cmdInizia")->click();
        }
        // The test window is polled until it appears rather than assumed present right after the
        // click.
        EXPECT_TRUE(WaitFor([] { return Window("frmMain") != nullptr; }));
        auto* runner = dynamic_cast<frmMain*>(Window("frmMain"));
        // Messages from starting are dropped so that each test sees only its own. As another user
        // they are kept, because the read-only test checks the warning given on opening.
        if (!otherUser) {
            shown.clear();
        }
        return runner;
    }

    std::string Text(const char* name) {
        return Child<QLabel>(Window("frmMain"), name)->text().toStdString();
    }

    // Opens the file anew on every call, so the result is what the window has already written and
    // not a cached copy.
    cRecordSpec Record(int code) {
        cRecordBase file;
        EXPECT_TRUE(file.OpenExisting(dir / "vrx2010.dat.rec"));
        return file.ReadRecord(code);
    }
};

TEST_F(TestWindow, aWholeTestByKeysAndClicksIsScoredRecordedAndLogged) {
    frmMain* runner = StartInBankOrder(3);
    AnswerFeedbackWithEnter();
    EXPECT_EQ("Quesito n.1 su 3 totali - (codice 11)", Text("lbNumero"));
    EXPECT_EQ("Risposte esatte: 0 su 0", Text("lbContaRisposte"));
    EXPECT_EQ("facile", Text("lbDifficolta"));
    EXPECT_EQ("Domanda 11", Text("lbQuesito"));
    EXPECT_EQ("B11", Text("lbRisposta(1)"));
    EXPECT_EQ("Uno", Text("lbArgomento"));

    QTest::keyClick(runner, Qt::Key_B); // right
    ASSERT_TRUE(WaitFor([this] { return Text("lbNumero").find("n.2 ") != std::string::npos; }));
    EXPECT_EQ("Risposte esatte: 1 su 1  (100%)", Text("lbContaRisposte"));
    // Shift+A still counts as the letter A, which is wrong for question 2.
    QTest::keyClick(runner, Qt::Key_A, Qt::ShiftModifier); // wrong
    ASSERT_TRUE(WaitFor([this] { return Text("lbNumero").find("n.3 ") != std::string::npos; }));
    EXPECT_EQ("Risposte esatte: 1 su 2  (50%)", Text("lbContaRisposte"));
    EXPECT_EQ("difficile", Text("lbDifficolta"));
    // Clicking the text of answer A, at index 0, also answers. After the last answer the test
    // window closes and the setup window returns.
    QTest::mouseClick(Child<QLabel>(runner, "lbRisposta(0)"), Qt::LeftButton); // right
    ASSERT_TRUE(
        WaitFor([] { return Window("frmMain") == nullptr && Window("frmStart") != nullptr; }));

    ASSERT_FALSE(shown.empty());
    // Two right out of 3 gives 66%: the percentage is cut down, not rounded up to 67.
    EXPECT_EQ("  TEST COMPLETATO!\r\n\r\nSono stati indovinati 2 quesiti, pari al 66% delle 3 "
              "domande totali.",
              shown.back().text);
    // Views, right answers and wrong answers sit in the first, third and fourth places. Question
    // 2, answered wrong, also carries the mark 2. Question 4 was never in the test, so its record
    // stays empty.
    EXPECT_EQ((cRecordSpec{1, 0, 1, 0, 0}), Record(1));
    EXPECT_EQ((cRecordSpec{1, 0, 0, 1, 2}), Record(2));
    EXPECT_EQ((cRecordSpec{1, 0, 1, 0, 0}), Record(3));
    EXPECT_EQ(cRecordSpec{}, Record(4));
    const std::string log = dir.Read("vrx2010.log");
    // The settings line names the bank file and 3 questions. Then one line per answer ends in its
    // number and in 1 for right or 0 for wrong, so only the second answer was wrong.
    EXPECT_NE(std::string::npos, log.find("|vrx2010.dat|3|0|True|True|0|0|1\r\n"));
    EXPECT_NE(std::string::npos, log.find("|1|1\r\n"));
    EXPECT_NE(std::string::npos, log.find("|2|0\r\n"));
    EXPECT_NE(std::string::npos, log.find("|3|1\r\n"));
    // The test is released and the choices are back in a fresh setup window.
    EXPECT_EQ(nullptr, g_oQuesiti);
    EXPECT_EQ(nullptr, g_oRecordBase);
    EXPECT_TRUE(Child<QCheckBox>(Window("frmStart"), "ckDontMixAnswers")->isChecked());
}

// The left button answers when it is released over the box it went down on. The release goes
// to the part pressed, as the window system delivers it, with the pointer where it is then.
TEST_F(TestWindow, onlyTheLeftButtonReleasedOverTheSameBoxAnswers) {
    frmMain* runner = StartInBankOrder(1); // the right answer is B
    AnswerFeedbackWithEnter();
    // Each case presses one button on one part and releases it over another. Only a left press and
    // release within the same answer box, letter or text, may answer.
    const struct {
        Qt::MouseButton button;
        const char *pressOn, *releaseOver;
        bool answers;
    } cases[] = {
        {Qt::RightButton, "lbRisposta(1)", "lbRisposta(1)", false},
        {Qt::MiddleButton, "picBoxRisposta(1)", "picBoxRisposta(1)", false},
        {Qt::LeftButton, "lbRisposta(1)", "lbRisposta(0)", false},
        {Qt::LeftButton, "lbLetter(1)", "cmdRispDopo", false},
        {Qt::LeftButton, "lbLetter(1)", "lbRisposta(1)", true},
    };
    for (const auto& c : cases) {
        auto* pressed = Child<QWidget>(runner, c.pressOn);
        auto* over = Child<QWidget>(runner, c.releaseOver);
        ASSERT_NE(nullptr, pressed);
        ASSERT_NE(nullptr, over);
        QTest::mousePress(pressed, c.button, {}, pressed->rect().center());
        // Mapping the other widget's centre into the pressed widget gives a point outside the
        // pressed widget when that widget lies elsewhere, and the window must then ignore the
        // release.
        QTest::mouseRelease(pressed, c.button, {},
                            pressed->mapFromGlobal(over->mapToGlobal(over->rect().center())));
        Settle();
        // Cases that must not answer are checked at once. The answering case comes last and, with
        // one question, ends the test, so it is checked after the loop.
        if (!c.answers) {
            EXPECT_EQ(runner, Window("frmMain")) << c.pressOn << " " << c.releaseOver;
            // The given answer stays 0, and the record holds only the view made on opening.
            EXPECT_EQ(0, g_oQuesiti->Item(1)->RispostaData) << c.pressOn << " " << c.releaseOver;
            EXPECT_EQ((cRecordSpec{1, 0, 0, 0, 0}), Record(1)) << c.pressOn << " " << c.releaseOver;
        }
    }
    ASSERT_TRUE(WaitFor([] { return Window("frmMain") == nullptr; }));
    EXPECT_EQ((cRecordSpec{1, 0, 1, 0, 0}), Record(1));
}

TEST_F(TestWindow, keysBeyondTheBanksAnswersDoNothing) {
    frmMain* runner = StartInBankOrder(2);
    QTest::keyClick(runner, Qt::Key_E);
    Settle();
    EXPECT_EQ(0, g_oQuesiti->Item(1)->RispostaData);
    // Boxes are numbered from 0 for A. Box 3 shows, and box 4, which E would pick, is hidden, so E
    // has nothing to choose.
    EXPECT_TRUE(Child<QWidget>(runner, "picBoxRisposta(3)")->isVisible());
    EXPECT_FALSE(Child<QWidget>(runner, "picBoxRisposta(4)")->isVisible());
}

TEST_F(TestWindow, aQuestionPutOffComesBackAfterTheLastWithAnotherView) {
    frmMain* runner = StartInBankOrder(2);
    AnswerFeedbackWithEnter();
    // F3 puts question 1 off and shows question 2 at once, leaving question 1 unanswered.
    QTest::keyClick(runner, Qt::Key_F3);
    EXPECT_EQ("Quesito n.2 su 2 totali - (codice 12)", Text("lbNumero"));
    EXPECT_EQ(0, g_oQuesiti->Item(1)->RispostaData);
    QTest::keyClick(runner, Qt::Key_C);
    // After the last question the one put off comes back. Its record now has two views, while the
    // label still shows the count from before this view.
    ASSERT_TRUE(WaitFor([this] { return Text("lbNumero").find("n.1 ") != std::string::npos; }));
    EXPECT_EQ("Risposte esatte: 1 su 2  (50%)", Text("lbContaRisposte"));
    EXPECT_EQ("1", Text("lbnVisual")); // the count before this view
    EXPECT_EQ(2, Record(1).nVisualizzate);
    // The only one left, put off again: shown again at once.
    QTest::mouseClick(Child<QPushButton>(runner, "cmdRispDopo"), Qt::LeftButton);
    EXPECT_EQ("Quesito n.1 su 2 totali - (codice 11)", Text("lbNumero"));
    EXPECT_EQ(3, Record(1).nVisualizzate);
}

TEST_F(TestWindow, theMarkButtonTogglesTheWrongAnswerMark) {
    frmMain* runner = StartInBankOrder(2);
    auto* mark = Child<QPushButton>(runner, "cmdAddRipetere");
    EXPECT_EQ("", Text("lbDaRipetere"));
    QTest::mouseClick(mark, Qt::LeftButton);
    // The first click writes the mark 2 to the record at once; the second sets it back to 1, not
    // 0.
    EXPECT_EQ(2, Record(1).bnUltimoEsito);
    EXPECT_EQ("Questa domanda \xC3\xA8 contrassegnata come \"ERRATA\".", Text("lbDaRipetere"));
    QTest::mouseClick(mark, Qt::LeftButton);
    EXPECT_EQ(1, Record(1).bnUltimoEsito);
    EXPECT_EQ("", Text("lbDaRipetere"));
}

TEST_F(TestWindow, theRevealButtonTellsTheLetterAndRecordsNothing) {
    frmMain* runner = StartInBankOrder(2);
    QTest::mouseClick(Child<QPushButton>(runner, "cmdRispostaCorretta"), Qt::LeftButton);
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("La risposta corretta per questa domanda \xE8 la 'B'.", shown[0].text);
    // Only the opening view is on record: revealing the letter counts neither as right nor as
    // wrong.
    EXPECT_EQ((cRecordSpec{1, 0, 0, 0, 0}), Record(1));
}

TEST_F(TestWindow, aTimeLimitCountsDownAndRunsOutOnce) {
    frmMain* runner = StartInBankOrder(2, "1");
    EXPECT_EQ("00:01:00", Text("lbTempo"));
    EXPECT_TRUE(Child<QLabel>(runner, "lbTempo")->isVisible());
    // The interval is cut to 1 ms so that the minute runs out within the wait. The 100 ms settle
    // gives the timer time to fire again, and still only one message must remain.
    Child<QTimer>(runner, "timCountDown")->setInterval(1);
    ASSERT_TRUE(WaitFor([this] { return !shown.empty(); }));
    Settle(100);
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("\r\n!!! TEMPO SCADUTO !!!\r\n \r\n", shown[0].text);
    EXPECT_EQ("Attenzione!", shown[0].title);
    EXPECT_EQ("00:00:00", Text("lbTempo"));
    EXPECT_NE(nullptr, Window("frmMain")); // the test goes on
}

TEST_F(TestWindow, closingMidTestKeepsWhatWasRecordedAndBringsBackTheSetupWindow) {
    frmMain* runner = StartInBankOrder(3);
    AnswerFeedbackWithEnter();
    QTest::keyClick(runner, Qt::Key_A);
    ASSERT_TRUE(WaitFor([this] { return Text("lbNumero").find("n.2 ") != std::string::npos; }));
    // The window is closed after one wrong answer. The mark for question 1 and the view of
    // question 2 are already on disk, and programEnds stays 0, so closing the window does not end
    // the program.
    runner->close();
    ASSERT_TRUE(WaitFor([] { return Window("frmStart") != nullptr; }));
    EXPECT_EQ(nullptr, Window("frmMain"));
    EXPECT_EQ(2, Record(1).bnUltimoEsito);
    EXPECT_EQ(1, Record(2).nVisualizzate);
    EXPECT_EQ(0, programEnds);
}

TEST_F(TestWindow, theStatisticsFileDeletedMidTestIsMadeAgainAndCountersStopAtTheirLargest) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    {
        cRecordBase file;
        ASSERT_TRUE(file.CreateNew(dir / "vrx2010.dat.rec"));
        // Question 1 starts with its views, right answers and wrong answers all at the largest
        // int32.
        file.WriteRecord(1, {kMax, 0, kMax, kMax, 0});
    }
    frmMain* runner = StartInBankOrder(3);
    AnswerFeedbackWithEnter();
    EXPECT_EQ("2147483647", Text("lbnVisual"));
    QTest::keyClick(runner, Qt::Key_A); // wrong: B is right
    ASSERT_TRUE(WaitFor([this] { return Text("lbNumero").find("n.2 ") != std::string::npos; }));
    // Views and wrong answers each stay at kMax after one more, instead of wrapping round, and the
    // mark becomes 2.
    EXPECT_EQ((cRecordSpec{kMax, 0, kMax, kMax, 2}), Record(1));

    // The file is removed between answers. The next write must make a new file without any
    // message, which is why shown stays empty.
    std::filesystem::remove(dir / "vrx2010.dat.rec");
    QTest::keyClick(runner, Qt::Key_C); // right
    ASSERT_TRUE(WaitFor([this] { return Text("lbNumero").find("n.3 ") != std::string::npos; }));
    // The answer and the next view are in the new file; the view of question 2 went with the old.
    EXPECT_EQ((cRecordSpec{0, 0, 1, 0, 0}), Record(2));
    EXPECT_EQ(1, Record(3).nVisualizzate);
    // Question 1's record went with the old file, so the new file has none for it.
    EXPECT_EQ(cRecordSpec{}, Record(1));
    EXPECT_TRUE(shown.empty());
}

TEST_F(TestWindow, aReadOnlyStatisticsFileIsToldOnceAndTheTestGoesOnWithTheCountsRead) {
    {
        cRecordBase file;
        ASSERT_TRUE(file.CreateNew(dir / "vrx2010.dat.rec"));
        file.WriteRecord(1, {4, 0, 3, 1, 2});
    }
    std::filesystem::permissions(dir / "vrx2010.dat.rec", std::filesystem::perms(0444));
    frmMain* runner = StartInBankOrder(2, nullptr, true);
    ASSERT_EQ(2u, shown.size()); // the question about the settings, then the statistics
    shown.erase(shown.begin());
    EXPECT_EQ("Impossibile registrare le statistiche dei quesiti: il file vrx2010.dat.rec \xE8 di "
              "sola lettura: le risposte di questo test non vi saranno salvate.",
              shown[0].text);
    // The counts read before the failure still show: 4 views, 3 right, 1 wrong, and the mark 2 as
    // ERRATA.
    EXPECT_EQ("4", Text("lbnVisual"));
    EXPECT_EQ("3", Text("lbnEsatte"));
    EXPECT_EQ("1", Text("lbnErrate"));
    EXPECT_NE(std::string::npos, Text("lbDaRipetere").find("ERRATA"));

    AnswerFeedbackWithEnter();
    QTest::keyClick(runner, Qt::Key_B); // right
    ASSERT_TRUE(WaitFor([this] { return Text("lbNumero").find("n.2 ") != std::string::npos; }));
    EXPECT_EQ("Risposte esatte: 1 su 1  (100%)", Text("lbContaRisposte"));
    // The right answer is scored on screen but neither written nor warned about again, so the
    // record keeps its old values.
    EXPECT_EQ(1u, shown.size()); // said once
    EXPECT_EQ((cRecordSpec{4, 0, 3, 1, 2}), Record(1));
}

TEST_F(TestWindow, anAnnulledQuestionShowsItsNoticeAndNoDifficulty) {
    WriteBank({"Uno"}, {test::Q(21, 1, 9, 3)});
    // Builds the test by hand from the bank, without the setup window, so that the annulled
    // question is the first one shown.
    g_oDocumento = std::make_shared<cDocumento>();
    g_oDocumento->LoadFromText(dir / "vrx2010.dat");
    OpenRecordBase();
    g_oQuesiti = g_oDocumento->Quesiti();
    g_nPosizioneRipresa = -1;
    ShowTestWindow();
    // The annulment notice is the only message, and it is shown on opening.
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("Quesito annullato", shown[0].title);
    EXPECT_EQ("Il quesito attualmente visualizzato \xE8 stato ufficialmente annullato.\r\n"
              "Esso NON verr\xE0 proposto in sede d'esame, e quindi NON \xE8 necessario "
              "memorizzarlo.\r\n\r\n"
              "In questo test la risposta esatta \xE8 la lettera  --C--",
              shown[0].text);
    EXPECT_EQ("", Text("lbDifficolta"));
}

TEST_F(TestWindow, aSavedTestResumesAtItsQuestionWithItsScore) {
    frmMain* runner = StartInBankOrder(3);
    AnswerFeedbackWithEnter();
    QTest::keyClick(runner, Qt::Key_B); // right
    ASSERT_TRUE(WaitFor([this] { return Text("lbNumero").find("n.2 ") != std::string::npos; }));
    // The save dialog is answered with this path.
    nextFileName = dir / "meta.test";
    QTest::mouseClick(Child<QPushButton>(runner, "cmdSalva"), Qt::LeftButton);
    EXPECT_EQ(std::vector<std::string>{"Registra sessione"}, dialogTitles);
    ASSERT_TRUE(std::filesystem::exists(dir / "meta.test"));
    runner->close();
    ASSERT_TRUE(WaitFor([] { return Window("frmStart") != nullptr; }));

    // With nextFileName unchanged, the load dialog picks the file just saved.
    QTest::mouseClick(Child<QPushButton>(Window("frmStart"), "cmdCarica"), Qt::LeftButton);
    EXPECT_EQ("Selezionare la sessione da caricare", dialogTitles.back());
    ASSERT_TRUE(WaitFor([] { return Window("frmMain") != nullptr; }));
    EXPECT_EQ("Quesito n.2 su 3 totali - (codice 12)", Text("lbNumero"));
    EXPECT_EQ("Risposte esatte: 1 su 1  (100%)", Text("lbContaRisposte"));
    // A test with no time limit resumes with the time hidden.
    EXPECT_FALSE(Child<QLabel>(Window("frmMain"), "lbTempo")->isVisible());
    // The resumed view of question 2 is not counted again; the first shown on opening is.
    EXPECT_EQ(2, Record(2).nVisualizzate);

    // Finish it: C is right for the second, B is wrong for the third.
    auto* resumed = Window("frmMain");
    QTest::keyClick(resumed, Qt::Key_C);
    ASSERT_TRUE(WaitFor([this] { return Text("lbNumero").find("n.3 ") != std::string::npos; }));
    QTest::keyClick(resumed, Qt::Key_B);
    ASSERT_TRUE(WaitFor([] { return Window("frmMain") == nullptr; }));
    EXPECT_EQ("  TEST COMPLETATO!\r\n\r\nSono stati indovinati 2 quesiti, pari al 66% delle 3 "
              "domande totali.",
              shown.back().text);
    // Across both sessions, question 1 has one view and a right answer and question 2 has two
    // views and a right answer. Question 3 was answered wrong and is marked 2.
    EXPECT_EQ((cRecordSpec{1, 0, 1, 0, 0}), Record(1));
    EXPECT_EQ((cRecordSpec{2, 0, 1, 0, 0}), Record(2));
    EXPECT_EQ((cRecordSpec{1, 0, 0, 1, 2}), Record(3));
}

TEST_F(TestWindow, resumingAFileOfAnotherKindOrBankIsRefusedAndTheSetupWindowStays) {
    // A test is started and then closed first, so loading is tried from the setup window that
    // comes back.
    StartInBankOrder(2)->close();
    ASSERT_TRUE(WaitFor([] { return Window("frmStart") != nullptr; }));
    // Each case is a file to load and the one message it must give. The files are: not a session,
    // a session naming another bank file, a session missing its third line, a position past the
    // test's end, and questions absent from the bank.
    const struct {
        std::string content, message;
    } cases[] = {
        {"<html>not a session</html>\r\n",
         "Il file selezionato non \xE8 una sessione creata con questo programma!"},
        {"studiaquiz VRX10 "
         "SaveFile\r\nx|0|inglese.dat|0|0|False|True|0|0|1\r\n1\r\n11;\r\n0\r\n2\r\n",
         "Il file selezionato non \xE8 relativo alla lingua straniera selezionata."},
        {"studiaquiz VRX10 SaveFile\r\nx|0|vrx2010.dat|0|0|False|True|0|0|1\r\n",
         "Errore inaspettato nel caricamento della sessione: riga 3 mancante."},
        {"studiaquiz VRX10 SaveFile\r\nx|0|vrx2010.dat|0|0|False|True|0|0|1\r\n"
         "2147483647\r\n1;2;\r\n00\r\n21\r\n",
         "Errore inaspettato nel caricamento della sessione: posizione 2147483647 oltre la fine "
         "del test di 2 quesiti."},
        {"studiaquiz VRX10 SaveFile\r\nx|0|vrx2010.dat|0|0|False|True|0|0|1\r\n"
         "1\r\n98;99;\r\n00\r\n21\r\n",
         "Errore inaspettato nel caricamento della sessione: il test \xE8 vuoto: nessuno dei suoi "
         "quesiti si trova nella banca dati."},
    };
    for (const auto& c : cases) {
        shown.clear();
        dir.Write("other.test", c.content);
        nextFileName = dir / "other.test";
        QTest::mouseClick(Child<QPushButton>(Window("frmStart"), "cmdCarica"), Qt::LeftButton);
        ASSERT_EQ(1u, shown.size());
        EXPECT_EQ(c.message, shown[0].text);
        Settle();
        EXPECT_EQ(nullptr, Window("frmMain"));
        EXPECT_NE(nullptr, Window("frmStart"));
    }
    // An empty name makes the dialog count as cancelled: no message is shown and no window opens.
    nextFileName.clear(); // cancelled: nothing happens
    shown.clear();
    QTest::mouseClick(Child<QPushButton>(Window("frmStart"), "cmdCarica"), Qt::LeftButton);
    EXPECT_TRUE(shown.empty());
}

} // namespace
} // namespace sq
