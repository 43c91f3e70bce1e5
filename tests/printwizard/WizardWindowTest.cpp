/*
 * Drives the print wizard window end to end through its buttons, keys and labels, from a hand-off
 * file to the written document. The Wizard fixture resets the global wizard state, swaps in an end
 * handler that counts ends and a document opener that records paths, and points the run folder at
 * a fresh "out" folder; TearDown undoes each of these in reverse. Tests read the resulting globals
 * (g_bShuffle, g_nFormato, g_oStampatest and others), the messages the base fixture collects in
 * `shown`, and the pages by index: 2 is the welcome page, 3 the layout choice, 6 building and 7
 * the end. The last tests cover the progress bar, the hand-off from the trainer's setup window and
 * the real program run as a child process.
 */
#include "WindowFixture.h"
#include "platform/ProcessStarter.h"
#include "printwizard/DocumentOutput.h"
#include "printwizard/ModGlobalQP.h"
#include "printwizard/ProgressSlider.h"
#include "printwizard/WizardState.h"
#include "printwizard/frmMain.h"
#include "shell/PrintHandOff.h"
#include "trainer/Main.h"

#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace sq {
namespace {

using wizard::frmMain;

// Builds on WindowFixture, which supplies the folder `dir`, the message log `shown`, the
// `nextAnswer` to message boxes and the window helpers used below.
class Wizard : public test::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        wizard::ResetWizardState();
        // Both previous handlers are kept so TearDown can put them back and later tests see the
        // program's own behaviour.
        previousEnd_ = wizard::SetWizardEndHandler([this] { ++ends; });
        // The opener records each path and returns openerWorks, so a test can play a machine that
        // has no word processor.
        previousOpener_ = wizard::SetDocumentOpener([this](const std::filesystem::path& path) {
            opened.push_back(path);
            return openerWorks;
        });
        // The run folder must exist before the wizard writes into it; one test points it elsewhere
        // on purpose.
        std::filesystem::create_directory(dir / "out");
        wizard::SetRunFolder(dir / "out");
    }
    void TearDown() override {
        // Windows are closed before the handlers are restored, so any end they cause is still
        // counted by this fixture.
        CloseAllWindows();
        wizard::SetRunFolder({});
        wizard::SetDocumentOpener(previousOpener_);
        wizard::SetWizardEndHandler(previousEnd_);
        wizard::ResetWizardState();
        WindowFixture::TearDown();
    }

    // A bank of `n` questions and a hand-off file of all of them, in the program folder.
    void HandOffOf(int n) {
        // Every question is put in topic 1; the other values vary with the code so the questions
        // differ.
        std::vector<test::BankQuestion> questions;
        std::string codes;
        for (int code = 1; code <= n; ++code) {
            questions.push_back(test::Q(code, 1, 1 + code % 3, 1 + code % 4));
            // The codes are listed with a trailing semicolon each, so n = 3 gives "1;2;3;".
            codes += std::to_string(code) + ";";
        }
        WriteBank({"Storia"}, questions);
        dir.Write("miprint.tmp",
                  "studiaquiz VRX10 SaveFile\r\nd|t|vrx2010.dat|0\r\n0\r\n" + codes + "\r\n");
    }

    // The wizard on `commandLine`, waited for until it shows the welcome page.
    frmMain* Start(const std::string& commandLine = "*miprint.tmp") {
        // The leading star asks for shuffled questions; a path without it leaves g_bShuffle false.
        frmMain* w = wizard::StartWizard(commandLine);
        if (w) {
            // EXPECT rather than ASSERT, so a wizard that never reaches the welcome page is
            // reported and still returned to the test.
            EXPECT_TRUE(WaitFor([w] { return w->CurrentIndex() == 2; }));
        }
        return w;
    }

    QPushButton* Button(QWidget* w, const char* name) { return Child<QPushButton>(w, name); }
    QPushButton* Next(QWidget* w) { return Button(w, "cmdWalk(1)"); }
    QPushButton* Back(QWidget* w) { return Button(w, "cmdWalk(0)"); }
    QPushButton* Exit(QWidget* w) { return Button(w, "cmdEsci"); }
    void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    std::string Header(QWidget* w) { return Child<QLabel>(w, "lbHeader")->text().toStdString(); }

    // Back, move-on and exit enabled, in that order.
    std::vector<bool> Buttons(QWidget* w) {
        return {Back(w)->isEnabled(), Next(w)->isEnabled(), Exit(w)->isEnabled()};
    }

    // Counts calls to the wizard end handler.
    int ends = 0;
    // What the recording opener returns, true unless a test turns it off.
    bool openerWorks = true;
    // Every path handed to the opener, in call order.
    std::vector<std::filesystem::path> opened;

private:
    std::function<void()> previousEnd_;
    wizard::DocumentOpenerFn previousOpener_;
};

TEST_F(Wizard, walksThePagesAndOpensTheWrittenDocument) {
    HandOffOf(12);
    // Started without Start so the loading page can be checked before the welcome page appears.
    frmMain* w = wizard::StartWizard("*miprint.tmp");
    ASSERT_NE(nullptr, w);
    EXPECT_EQ("StampatestVrx2010", w->windowTitle().toStdString());
    EXPECT_EQ("Attendere!", Header(w));
    // While the hand-off is read, every button is disabled.
    EXPECT_EQ((std::vector<bool>{false, false, false}), Buttons(w));
    ASSERT_TRUE(WaitFor([w] { return w->CurrentIndex() == 2; }));
    EXPECT_TRUE(wizard::g_bShuffle);
    // All twelve codes in the hand-off became questions.
    EXPECT_EQ(12, wizard::g_oStampatest->Quesiti().Count());

    EXPECT_EQ("Introduzione", Header(w));
    EXPECT_EQ((std::vector<bool>{false, true, true}), Buttons(w)); // forward only
    Click(Next(w));
    EXPECT_EQ("Formato di stampa", Header(w));
    EXPECT_EQ((std::vector<bool>{true, false, true}), Buttons(w));
    // Clicking a disabled button must leave the page unchanged.
    Click(Next(w)); // disabled: nothing happens
    EXPECT_EQ(3, w->CurrentIndex());
    Click(Back(w));
    // Leaving and coming back must not enable Next when no layout was picked.
    Click(Next(w));
    EXPECT_EQ((std::vector<bool>{true, false, true}), Buttons(w)) << "still nothing chosen";
    Click(Child<QWidget>(w, "picFormat(1)"));
    EXPECT_EQ((std::vector<bool>{true, true, true}), Buttons(w));
    // The picture index is zero-based and the stored format one-based: picture 1 gives format 2.
    EXPECT_EQ(2, wizard::g_nFormato);
    Click(Next(w));

    EXPECT_EQ("Opzioni", Header(w));
    auto* topics = Child<QCheckBox>(w, "ckArgomenti");
    EXPECT_TRUE(topics->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(w, "ckNumeri")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(w, "ckDifficolta")->isChecked());
    Click(topics);
    // Unchecking the topics box is stored only once the page is left.
    Click(Next(w));
    EXPECT_FALSE(wizard::g_bMostraArgomenti);
    EXPECT_EQ("Clicca su Avanti!", Header(w));
    Click(Back(w));
    EXPECT_FALSE(Child<QCheckBox>(w, "ckArgomenti")->isChecked()); // the stored choice
    Click(Next(w));
    Click(Next(w));

    // Page 6 builds the document; all buttons stay disabled until it moves on by itself to page 7.
    EXPECT_EQ(6, w->CurrentIndex());
    EXPECT_EQ((std::vector<bool>{false, false, false}), Buttons(w));
    ASSERT_TRUE(WaitFor([w] { return w->CurrentIndex() == 7; }));
    // A document written and opened without trouble shows no message.
    EXPECT_TRUE(shown.empty());
    ASSERT_EQ(1u, opened.size());
    EXPECT_EQ(dir / "out", opened[0].parent_path());
    EXPECT_TRUE(std::filesystem::exists(opened[0]));
    // 5925 twips is the full bar width, as the slider test below works out, so the bar ends full.
    EXPECT_DOUBLE_EQ(5925, Child<wizard::ProgressSlider>(w, "slider")->BarWidthTwips());

    EXPECT_EQ("Fine operazione", Header(w));
    EXPECT_EQ("&Fine", Next(w)->text().toStdString());
    EXPECT_EQ((std::vector<bool>{false, true, false}), Buttons(w));
    // On the last page the window ignores the close request and only the Fine button ends it.
    w->close(); // the close box does nothing here
    EXPECT_TRUE(w->isVisible());
    QPointer<frmMain> guard(w);
    // QPointer becomes null once the window is destroyed, which proves Fine deletes it rather than
    // only hiding it.
    Click(Next(w));
    EXPECT_TRUE(WaitFor([&guard] { return guard.isNull(); }));
}

TEST_F(Wizard, escapeAsksBeforeLeavingAndNoKeepsThePage) {
    HandOffOf(3);
    frmMain* w = Start();
    ASSERT_NE(nullptr, w);
    nextAnswer = MessageAnswer::No;
    // The key goes to the focused Next button and must travel up to the window to be handled.
    QTest::keyClick(Next(w), Qt::Key_Escape); // from the focused button up to the window
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("Vuoi uscire da StampatestVrx2010?", shown[0].text);
    EXPECT_EQ("StampatestVrx2010", shown[0].title);
    EXPECT_EQ(MessageIcon::Question, shown[0].icon);
    // No is the default answer, so pressing Enter in the box keeps the wizard open.
    EXPECT_EQ(MessageAnswer::No, shown[0].defaultAnswer);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(2, w->CurrentIndex());

    QPointer<frmMain> guard(w);
    nextAnswer = MessageAnswer::Yes;
    // With Yes the window either goes away or is hidden; both pass.
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_TRUE(WaitFor([&guard] { return guard.isNull() || !guard->isVisible(); }));
}

TEST_F(Wizard, goingBackToTheLayoutPageKeepsTheChoiceWithoutStartingItAgain) {
    HandOffOf(3);
    frmMain* w = Start();
    Click(Next(w));
    // Clicking the header label picks layout 0 just as clicking its picture does, which stores
    // format 1.
    Click(Child<QWidget>(w, "lbHeaderFormato(0)"));
    EXPECT_EQ(1, wizard::g_nFormato);
    Click(Next(w));
    EXPECT_EQ(4, w->CurrentIndex());
    Click(Back(w));
    EXPECT_EQ(3, w->CurrentIndex());
    EXPECT_TRUE(Next(w)->isEnabled()); // Initialize would have disabled it
    EXPECT_TRUE(Child<QLabel>(w, "lbHeaderFormato(0)")->font().bold());
    // The picked picture keeps its highlight colour after coming back to the page.
    EXPECT_EQ(QColor(128, 255, 160),
              Child<QWidget>(w, "picFormat(0)")->palette().color(QPalette::Window));
    EXPECT_EQ(1, wizard::g_nFormato);
}

TEST_F(Wizard, aLargeTestInRowsAsksBeforeMovingOn) {
    struct Case {
        int questions;
        const char* picture;
        MessageAnswer answer;
        bool asked;
        int page;
    };
    // Only layout 0 with 500 or more questions asks: 499 questions or layout 1 move on without a
    // message, No stays on page 3, Yes goes on to page 4.
    const Case cases[] = {
        {499, "picFormat(0)", MessageAnswer::No, false, 4},
        {500, "picFormat(0)", MessageAnswer::No, true, 3},
        {500, "picFormat(0)", MessageAnswer::Yes, true, 4},
        {500, "picFormat(1)", MessageAnswer::No, false, 4},
    };
    for (const Case& c : cases) {
        HandOffOf(c.questions);
        shown.clear();
        // Each case starts from fresh global state and an empty message list, and its windows are
        // closed at the end of the loop.
        wizard::ResetWizardState();
        frmMain* w = Start();
        ASSERT_NE(nullptr, w);
        Click(Next(w));
        Click(Child<QWidget>(w, c.picture));
        nextAnswer = c.answer;
        Click(Next(w));
        ASSERT_EQ(c.asked ? 1u : 0u, shown.size()) << c.questions << " " << c.picture;
        if (c.asked) {
            EXPECT_EQ("Per il formato selezionato e il numero di quesiti da stampare, "
                      "l'operazione potrebbe richiedere alcuni minuti.\r\nSi vuole proseguire?",
                      shown[0].text);
            EXPECT_EQ(MessageIcon::Warning, shown[0].icon);
            EXPECT_EQ(MessageAnswer::No, shown[0].defaultAnswer);
        }
        EXPECT_EQ(c.page, w->CurrentIndex()) << c.questions << " " << c.picture;
        CloseAllWindows();
    }
}

TEST_F(Wizard, withoutAWordProcessorTheBuildingPageSaysWhereTheDocumentIsAndTheWizardEnds) {
    HandOffOf(3);
    // The opener now fails, as if no program could open the document.
    openerWorks = false;
    frmMain* w = Start();
    Click(Next(w));
    Click(Child<QWidget>(w, "picFormat(0)"));
    // Three clicks move from page 3 past pages 4 and 5 to the building page.
    for (int page = 3; page <= 5; ++page) {
        Click(Next(w));
    }
    ASSERT_TRUE(WaitFor([w] { return w->CurrentIndex() == 7; }));
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("Attenzione!", shown[0].title);
    EXPECT_EQ(MessageIcon::Error, shown[0].icon);
    // The message must begin with this text, since find returns 0 only for a match at the start.
    EXPECT_EQ(0u, shown[0].text.find("Errore in fase di creazione del documento: "));
    ASSERT_EQ(1u, opened.size());
    // The message names the written file and the word processor to open it with.
    EXPECT_NE(std::string::npos, shown[0].text.find(opened[0].string()));
    EXPECT_NE(std::string::npos, shown[0].text.find("LibreOffice Writer"));
    // The document is still written even though it could not be opened.
    EXPECT_TRUE(std::filesystem::exists(opened[0]));
    EXPECT_EQ("Operazione conclusa!",
              Child<QLabel>(Child<QWidget>(w, "ucStep6"), "lbTitolo")->text().toStdString());
}

TEST_F(Wizard, aDocumentThatCannotBeWrittenIsReportedWithItsNumberAndTheWizardEnds) {
    HandOffOf(3);
    // A folder that does not exist, so writing the document fails.
    wizard::SetRunFolder(dir / "no such folder");
    frmMain* w = Start();
    Click(Next(w));
    Click(Child<QWidget>(w, "picFormat(1)"));
    for (int page = 3; page <= 5; ++page) {
        Click(Next(w));
    }
    ASSERT_TRUE(WaitFor([w] { return w->CurrentIndex() == 7; }));
    ASSERT_EQ(1u, shown.size());
    // The error number 75 and its wording lead the message; the rest holds the path.
    EXPECT_EQ(0u, shown[0].text.find(
                      "Errore inaspettato in fase di creazione del documento: 75 - impossibile "
                      "scrivere "))
        << shown[0].text;
    EXPECT_EQ(MessageIcon::Error, shown[0].icon);
    // No document is opened after a failed write.
    EXPECT_TRUE(opened.empty());
}

TEST_F(Wizard, theCommandLineDecidesWhetherTheWizardStarts) {
    HandOffOf(3);
    // A command line of blanks starts nothing: no window and no call to the end handler.
    EXPECT_EQ(nullptr, wizard::StartWizard("   "));
    EXPECT_EQ(nullptr, Window("frmMain"));
    EXPECT_EQ(0, ends);

    // A blank before the star: the star is part of the path, which names no file.
    frmMain* w = wizard::StartWizard(" *miprint.tmp");
    ASSERT_NE(nullptr, w);
    // With the star no longer first, shuffling stays off and the whole text is taken as the file
    // name.
    EXPECT_FALSE(wizard::g_bShuffle);
    EXPECT_EQ("*miprint.tmp", wizard::g_sNomeFile);
    // A hand-off that cannot be read ends the wizard by itself, with no message.
    EXPECT_TRUE(WaitFor([this] { return ends == 1; }));
    EXPECT_EQ(nullptr, Window("frmMain"));
    EXPECT_TRUE(shown.empty());

    wizard::ResetWizardState();
    // A full path without the star is read, unshuffled, from anywhere on disk.
    w = Start((dir / "miprint.tmp").string());
    ASSERT_NE(nullptr, w);
    EXPECT_FALSE(wizard::g_bShuffle);
    EXPECT_EQ(3, wizard::g_oStampatest->Quesiti().Count());
}

TEST_F(Wizard, theProgressBarFollowsItsValueAndIgnoresAnUpperBoundOfZero) {
    wizard::ProgressSlider slider;
    // An empty bar is 15 twips wide.
    EXPECT_DOUBLE_EQ(15, slider.BarWidthTwips());
    slider.SetBarUpper(10);
    slider.SetBarValue(5);
    // The bar grows linearly over the 5910 twips between 15 and 5925: 5 of 10 gives 15 + 591 * 5 =
    // 2970.
    EXPECT_DOUBLE_EQ(15 + (5925 - 15) / 10.0 * 5, slider.BarWidthTwips());
    // An upper bound of 0 is ignored, so the previous bound of 10 still applies and the width
    // stays 2970.
    slider.SetBarUpper(0);
    slider.SetBarValue(5);
    EXPECT_DOUBLE_EQ(15 + (5925 - 15) / 10.0 * 5, slider.BarWidthTwips());
}

TEST_F(Wizard, aPrintFromTheSetupWindowIsReadByTheWizard) {
    // TMPDIR is pointed at the test folder for the trainer's own hand-off, and is unset again once
    // the wizard has started.
    HandOffOf(40);
    ::setenv("TMPDIR", dir.Path().c_str(), 1);
    std::vector<ProcessRequest> started;
    // The starter records the request instead of launching a process, so the test can feed the
    // argument to the wizard itself.
    auto previous = SetDetachedStarter([&started](const ProcessRequest& r, std::string&) {
        started.push_back(r);
        return true;
    });
    ASSERT_TRUE(Main());
    QWidget* setup = Window("frmStart");
    ASSERT_NE(nullptr, setup);
    Click(Button(setup, "cmdStampa"));
    ASSERT_TRUE(WaitFor([&started] { return !started.empty(); }));
    // The previous starter is restored before the windows close, so nothing later uses this one.
    SetDetachedStarter(previous);
    CloseAllWindows();

    // The trainer passes exactly one argument, the hand-off for the wizard.
    ASSERT_EQ(1u, started[0].arguments.size());
    EXPECT_EQ(dir / "StampinoVrx", started[0].program);
    // The argument the trainer built must be one the wizard accepts: shuffled and holding all 40
    // codes.
    frmMain* w = Start(started[0].arguments[0]);
    ::unsetenv("TMPDIR");
    ASSERT_NE(nullptr, w);
    EXPECT_TRUE(wizard::g_bShuffle);
    EXPECT_EQ(40, wizard::g_oStampatest->Quesiti().Count());
}

// The real program, as the trainer starts it: it ends by itself, with exit code 0, when
// there is nothing to print.
TEST_F(Wizard, theProgramEndsQuietlyWithoutAHandOff) {
    // Runs the built program itself, from the folder given at compile time.
    const QString program = QString::fromStdString(SQ_PROGRAM_DIR "/StampinoVrx");
    const QStringList cases[] = {
        {}, {"   "}, {"*" + QString::fromStdString((dir / "none.tmp").string())}};
    for (const QStringList& arguments : cases) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the program run without a display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.start(program, arguments);
        // Each case has 20 seconds to end; a program left waiting for input fails here instead of
        // hanging the run.
        ASSERT_TRUE(process.waitForFinished(20000)) << arguments.join(" ").toStdString();
        EXPECT_EQ(QProcess::NormalExit, process.exitStatus());
        // Standard error is printed when the exit code is wrong.
        EXPECT_EQ(0, process.exitCode()) << process.readAllStandardError().toStdString();
    }
}

} // namespace
} // namespace sq
