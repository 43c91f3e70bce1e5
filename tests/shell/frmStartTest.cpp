/*
 * Tests of the start window that drive it through the program's Main entry and find its controls
 * by object name. They assert on the message boxes the fixture records in shown, the globals
 * g_nOre, g_nMinuti and g_oQuesiti, the saved preferences, and whether a frmMain window appears
 * once a test starts. SetupWindow writes a two-topic bank of forty questions before each test, and
 * a test may rewrite that bank before opening the window. Each test opens the window with Open,
 * changes controls, then clicks or presses keys. The appearance of frmMain is polled with WaitFor
 * rather than checked at once. Tests that open several windows call CloseAllWindows between cases.
 */
#include "shell/frmStart.h"

#include "WindowFixture.h"
#include "bank/cDocumento.h"
#include "bank/cQuesiti.h"
#include "netutil/NTGlobal.h"
#include "platform/ProcessStarter.h"
#include "platform/qt/Preferences.h"
#include "state/ModGlobal.h"
#include "trainer/Main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <sys/inotify.h>
#include <unistd.h>

namespace sq {
namespace {

class SetupWindow : public test::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        std::vector<test::BankQuestion> questions;
        // Questions 1 to 20 belong to topic 1 and 21 to 40 to topic 2, and the last two arguments
        // cycle with id % 3 and id % 4; for example, id 5 gives Q(5, 1, 3, 2).
        for (int id = 1; id <= 40; ++id) {
            questions.push_back(test::Q(id, id <= 20 ? 1 : 2, 1 + id % 3, 1 + id % 4));
        }
        WriteBank({"Uno", "Due"}, questions);
    }

    // The window lookup runs even when Main fails, so the result is then null and callers that
    // need it must check it.
    QWidget* Open() {
        EXPECT_TRUE(Main());
        return Window("frmStart");
    }

    // Each helper finds a child of w by its object name and type; these are the names the window
    // gives its controls.
    QListWidget* Topics(QWidget* w) { return Child<QListWidget>(w, "lstArgomenti"); }
    QComboBox* Combo(QWidget* w, const char* name) { return Child<QComboBox>(w, name); }
    QCheckBox* Check(QWidget* w, const char* name) { return Child<QCheckBox>(w, name); }
    QLineEdit* Edit(QWidget* w, const char* name) { return Child<QLineEdit>(w, name); }
    QPushButton* Button(QWidget* w, const char* name) { return Child<QPushButton>(w, name); }

    // Clicking cmdInizia is the same start that Enter triggers from most controls, as the Enter
    // test shows.
    void Start(QWidget* w) { QTest::mouseClick(Button(w, "cmdInizia"), Qt::LeftButton); }
};

TEST_F(SetupWindow, withoutPreferencesShowsTheDefaults) {
    QWidget* w = Open();
    ASSERT_NE(nullptr, w);
    EXPECT_EQ("Studiaquiz - Polizia di Stato - 80 commissari", w->windowTitle().toStdString());
    // There are three rows: the all-topics entry first, then the two topics SetUp wrote.
    EXPECT_EQ(3, Topics(w)->count());
    EXPECT_EQ("TUTTI GLI ARGOMENTI", Topics(w)->currentItem()->text().toStdString());
    EXPECT_EQ("Casuale", Combo(w, "cbOrdine")->currentText().toStdString());
    EXPECT_EQ("Tutti", Combo(w, "cbNumero")->currentText().toStdString());
    EXPECT_EQ("Aspetto standard", Combo(w, "cbTema")->currentText().toStdString());
    EXPECT_EQ("1", Edit(w, "txtNumeroIniziale")->text().toStdString());
    EXPECT_FALSE(Edit(w, "txtNumeroIniziale")->isVisible());
    EXPECT_FALSE(Check(w, "ckDontMixAnswers")->isChecked());
    EXPECT_TRUE(Check(w, "ckRecordBad")->isChecked());
    EXPECT_FALSE(Check(w, "ckLowerCase")->isVisible());
    EXPECT_FALSE(Button(w, "ckAbilitaTempo")->isChecked());
    EXPECT_FALSE(Child<QWidget>(w, "picBack")->isVisible());
    EXPECT_EQ("50", Edit(w, "txtMin")->text().toStdString());
    EXPECT_TRUE(Button(w, "cmdStampa")->isVisible());
    EXPECT_FALSE(Child<QWidget>(w, "optArea(0)")->isVisible());
    // The bank file chosen at startup is the one SetUp wrote, which other tests read and rewrite
    // under the same name.
    EXPECT_EQ("vrx2010.dat", g_sFileArea);
}

// Index 5 of cbOrdine locks the count at 200, all topics and a ticked 3 h 30 time limit. Moving to
// index 3 re-enables those controls but keeps the values they were given, and it reveals the
// starting-number field.
TEST_F(SetupWindow, examSimulationLocksAndFillsItsControlsAndAnotherOrderUnlocksThem) {
    QWidget* w = Open();
    Topics(w)->setCurrentRow(2);
    Combo(w, "cbOrdine")->setCurrentIndex(5);
    EXPECT_EQ("200", Combo(w, "cbNumero")->currentText().toStdString());
    EXPECT_FALSE(Combo(w, "cbNumero")->isEnabled());
    EXPECT_EQ(0, Topics(w)->currentRow());
    EXPECT_FALSE(Topics(w)->isEnabled());
    EXPECT_TRUE(Button(w, "ckAbilitaTempo")->isChecked());
    EXPECT_FALSE(Button(w, "ckAbilitaTempo")->isEnabled());
    EXPECT_TRUE(Child<QWidget>(w, "picBack")->isVisible());
    EXPECT_EQ("3", Edit(w, "txtOre")->text().toStdString());
    EXPECT_EQ("30", Edit(w, "txtMin")->text().toStdString());

    Combo(w, "cbOrdine")->setCurrentIndex(3);
    EXPECT_TRUE(Combo(w, "cbNumero")->isEnabled());
    EXPECT_TRUE(Topics(w)->isEnabled());
    EXPECT_TRUE(Button(w, "ckAbilitaTempo")->isEnabled());
    EXPECT_EQ("200", Combo(w, "cbNumero")->currentText().toStdString());
    EXPECT_TRUE(Button(w, "ckAbilitaTempo")->isChecked());
    EXPECT_TRUE(Edit(w, "txtNumeroIniziale")->isVisible());
    EXPECT_TRUE(Child<QLabel>(w, "lbHdrNumeroIniziale")->isVisible());
}

TEST_F(SetupWindow, theTimeLimitIsCheckedAndCarriedOver) {
    // Each case gives the tick state, the texts typed for hours and minutes, the expected error
    // (empty for none) and the expected g_nOre and g_nMinuti. Here -1 means the start was refused
    // and the preset at 115 stayed. Minutes over 59 carry into hours: "1" and "150" give 1 h + 2 h
    // 30 = 3 h 30, and a blank hour with "90" gives 1 h 30. Spaces around a number are ignored,
    // and an unticked box stores 0 and 0 whatever was typed.
    const struct {
        bool ticked;
        const char *hours, *minutes;
        std::string message;
        int ore, minuti;
    } cases[] = {
        {true, "", "90", "", 1, 30},
        {true, "1", "150", "", 3, 30},
        {true, " 2 ", "0", "", 2, 0},
        {false, "abc", "x", "", 0, 0},
        {true, "abc", "10", "Ore non indicate correttamente!", -1, -1},
        {true, "1", "dieci", "Minuti non indicati correttamente!", -1, -1},
    };
    // Every case opens its own window, so an earlier case's choices cannot leak into the next.
    for (const auto& c : cases) {
        shown.clear();
        g_nOre = g_nMinuti = -1;
        QWidget* w = Open();
        Button(w, "ckAbilitaTempo")->setChecked(c.ticked);
        Edit(w, "txtOre")->setText(c.hours);
        Edit(w, "txtMin")->setText(c.minutes);
        Start(w);
        if (c.message.empty()) {
            EXPECT_TRUE(shown.empty()) << c.hours << "/" << c.minutes;
            // A valid time must open frmMain; it is closed at once so the next case starts without
            // it.
            ASSERT_TRUE(WaitFor([] { return Window("frmMain") != nullptr; })) << c.hours;
            Window("frmMain")->close();
        } else {
            ASSERT_EQ(1u, shown.size());
            EXPECT_EQ(c.message, shown[0].text);
            EXPECT_EQ(MessageIcon::Error, shown[0].icon);
            EXPECT_EQ(nullptr, Window("frmMain"));
        }
        EXPECT_EQ(c.ore, g_nOre) << c.hours << "/" << c.minutes;
        EXPECT_EQ(c.minuti, g_nMinuti) << c.hours << "/" << c.minutes;
        CloseAllWindows();
    }
}

// Exit saves the choices, with spaces trimmed from the starting number and theme index 2 stored as
// "dark". A new window restores them. Saved values the window cannot place fall back: 45 is not a
// count in the list, "nessuno" is not a theme, and topic 9 is beyond the three rows.
TEST_F(SetupWindow, choicesComeBackInAFreshWindowAndUnknownValuesFallBack) {
    QWidget* w = Open();
    Topics(w)->setCurrentRow(2);
    Combo(w, "cbNumero")->setCurrentIndex(Combo(w, "cbNumero")->findText("30"));
    Combo(w, "cbTema")->setCurrentIndex(2);
    Combo(w, "cbOrdine")->setCurrentIndex(3);
    Edit(w, "txtNumeroIniziale")->setText(" 20 ");
    Check(w, "ckDontMixAnswers")->setChecked(true);
    Check(w, "ckRecordBad")->setChecked(false);
    QTest::mouseClick(Button(w, "cmdEsci"), Qt::LeftButton);
    // Exit ends the program exactly once, after the values below were written.
    EXPECT_EQ(1, programEnds);
    EXPECT_EQ("20", GetSetting("IDIniziale", "").toStdString());
    EXPECT_EQ("dark", GetSetting("Tema", "").toStdString());
    EXPECT_EQ("0", GetSetting("Area", "").toStdString());

    w = Open();
    EXPECT_EQ(2, Topics(w)->currentRow());
    EXPECT_EQ("30", Combo(w, "cbNumero")->currentText().toStdString());
    EXPECT_EQ("Colori scuri", Combo(w, "cbTema")->currentText().toStdString());
    EXPECT_EQ(3, Combo(w, "cbOrdine")->currentIndex());
    EXPECT_EQ("20", Edit(w, "txtNumeroIniziale")->text().toStdString());
    EXPECT_TRUE(Check(w, "ckDontMixAnswers")->isChecked());
    EXPECT_FALSE(Check(w, "ckRecordBad")->isChecked());
    EXPECT_FALSE(Button(w, "ckAbilitaTempo")->isChecked()); // the time limit is not remembered
    delete w;

    SaveSetting("Numero", "45");
    SaveSetting("Tema", "nessuno");
    SaveSetting("Argomento", "9");
    SaveSetting("DontMixAnswers", "forse");
    SaveSetting("RecordErrors", "0");
    w = Open();
    EXPECT_EQ("Tutti", Combo(w, "cbNumero")->currentText().toStdString());
    EXPECT_EQ("Aspetto standard", Combo(w, "cbTema")->currentText().toStdString());
    EXPECT_EQ(0, Topics(w)->currentRow());
    EXPECT_TRUE(Check(w, "ckDontMixAnswers")->isChecked()); // unreadable: left ticked
    EXPECT_FALSE(Check(w, "ckRecordBad")->isChecked());
}

// Closing writes the nine values and puts the preferences file in place once (the file is
// written beside and linked or renamed into place), not once per value.
TEST_F(SetupWindow, closingWritesThePreferencesFileOnce) {
    QWidget* w = Open();
    Combo(w, "cbOrdine")->setCurrentIndex(2);
    const std::filesystem::path folder = dir / "config" / "StudiaQuiz";
    std::filesystem::create_directories(folder);
    // The preferences folder is watched for files created or moved in. Each such event naming
    // StudiaQuiz.conf counts as one write, so saving value by value would count nine.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_MOVED_TO), 0);
    w->close();
    int writes = 0;
    alignas(inotify_event) char buffer[8192];
    // The watch is non-blocking, so read fails once the queued events are drained and the loop
    // stops. Each record is the fixed header followed by len bytes of name.
    for (ssize_t got; (got = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            writes += event->len > 0 && std::string(event->name) == "StudiaQuiz.conf" ? 1 : 0;
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    EXPECT_EQ(1, writes);
    // Only cbOrdine was changed, to 2. The other eight values are the defaults, with flags written
    // as True or False.
    const std::pair<const char*, const char*> saved[] = {
        {"Area", "0"},
        {"Argomento", "0"},
        {"Numero", "Tutti"},
        {"Tema", "default"},
        {"Ordine", "2"},
        {"IDIniziale", "1"},
        {"DontMixAnswers", "False"},
        {"RecordErrors", "True"},
        {"LowerCase", "False"},
    };
    for (const auto& [key, value] : saved) {
        EXPECT_EQ(value, GetSetting(key, "-").toStdString()) << key;
    }
}

// The start button is the window's default: Enter starts the test from any control but
// another button, which Enter presses instead.
TEST_F(SetupWindow, enterStartsTheTestUnlessAnotherButtonHasTheFocus) {
    // Both Return and Enter are tried; a null focused entry sends the key to the window itself.
    const struct {
        const char* focused; // null: the window itself
        Qt::Key key;
    } starters[] = {
        {"lstArgomenti", Qt::Key_Return}, {"cbOrdine", Qt::Key_Return},
        {"cbNumero", Qt::Key_Enter},      {"txtMin", Qt::Key_Return},
        {"ckRecordBad", Qt::Key_Return},  {"cmdInizia", Qt::Key_Return},
        {nullptr, Qt::Key_Enter},
    };
    for (const auto& c : starters) {
        QWidget* w = Open();
        Button(w, "ckAbilitaTempo")->setChecked(true);
        QWidget* target = c.focused ? Child<QWidget>(w, c.focused) : w;
        ASSERT_NE(nullptr, target) << c.focused;
        target->setFocus();
        QTest::keyClick(target, c.key);
        EXPECT_TRUE(WaitFor([] { return Window("frmMain") != nullptr; }))
            << (c.focused ? c.focused : "window");
        CloseAllWindows();
    }

    // With Exit focused, Return presses Exit, so the program ends and no test opens.
    QWidget* w = Open();
    Button(w, "cmdEsci")->setFocus();
    QTest::keyClick(Button(w, "cmdEsci"), Qt::Key_Return);
    EXPECT_EQ(1, programEnds);
    EXPECT_EQ(nullptr, Window("frmMain"));
}

TEST_F(SetupWindow, aLessRandomTestAsksFirstAndNoStopsIt) {
    QWidget* w = Open();
    Check(w, "ckDontMixAnswers")->setChecked(true);
    // The scripted reply to the next question box is No, which is also the default the box must
    // offer.
    nextAnswer = MessageAnswer::No;
    Start(w);
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("Per via delle impostazioni selezionate, il livello di casualit\xE0 del test sar\xE0 "
              "ridotto.\r\n\r\n"
              "Si vuole iniziare il test con queste impostazioni?",
              shown[0].text);
    EXPECT_EQ(MessageButtons::YesNo, shown[0].buttons);
    EXPECT_EQ(MessageAnswer::No, shown[0].defaultAnswer);
    Settle();
    EXPECT_EQ(nullptr, Window("frmMain"));
    // Answering No leaves g_oQuesiti null, so no question set was built.
    EXPECT_EQ(nullptr, g_oQuesiti);
}

TEST_F(SetupWindow, anEmptySelectionIsReportedAndTheWindowRestarts) {
    QWidget* w = Open();
    Combo(w, "cbOrdine")->setCurrentIndex(4); // only wrong answers: none yet
    Start(w);
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("Nessun quesito trovato per i filtri impostati!", shown[0].text);
    // After the report a new start window replaces w. Its cbOrdine is still 4, so the choice
    // survived the restart.
    EXPECT_TRUE(WaitFor([w] { return Window("frmStart") && Window("frmStart") != w; }));
    EXPECT_EQ(4, Combo(Window("frmStart"), "cbOrdine")->currentIndex());
    EXPECT_EQ(0, programEnds);
    // The build line went to the log before the questions were chosen.
    EXPECT_EQ(0u, dir.Read("vrx2010.log").find("DOM:"));
}

TEST_F(SetupWindow, aBankWithOneTopicHidesTheTopicList) {
    // The rewritten bank has a single topic and two questions, and both of them go into the test.
    WriteBank({"Solo"}, {test::Q(1), test::Q(2)});
    QWidget* w = Open();
    EXPECT_FALSE(Topics(w)->isVisible());
    EXPECT_FALSE(Child<QLabel>(w, "lbArgomenti")->isVisible());
    Start(w);
    ASSERT_TRUE(WaitFor([] { return Window("frmMain") != nullptr; }));
    EXPECT_EQ(2, g_oQuesiti->Count());
}

// A topic name of many megabytes once froze this window for a minute and a half: the line is
// refused when the topics are read, as when the bank is loaded, and the test still starts.
TEST_F(SetupWindow, aTopicLineBeyondAnyRealBankIsLeftOutAndTheWindowStaysQuick) {
    // A 'y' line of exactly kMaxBankLine characters including "AM:" goes after "AM:Due\r\n" (8
    // characters past its start). A 'x' line three times the limit goes before it; this second
    // insert comes later so the first offset stays valid. The 'x' line is refused, leaving four
    // rows: all topics, Uno, Due and the 'y' line. Due therefore stays topic 2 for its twenty
    // questions.
    std::string bank = dir.Read("vrx2010.dat");
    const std::size_t second = bank.find("AM:Due\r\n");
    ASSERT_NE(std::string::npos, second);
    bank.insert(second + 8, "AM:" + std::string(kMaxBankLine - 3, 'y') + "\r\n");
    bank.insert(second, "AM:" + std::string(3 * kMaxBankLine, 'x') + "\r\n");
    dir.Write("vrx2010.dat", bank);
    QWidget* w = Open();
    ASSERT_EQ(4, Topics(w)->count());
    EXPECT_EQ("Due", Topics(w)->item(2)->text().toStdString());
    // A long name that is allowed is cut for the list.
    EXPECT_EQ(QString(300, 'y') + QChar(0x2026), Topics(w)->item(3)->text());
    Topics(w)->setCurrentRow(2);
    Start(w);
    ASSERT_TRUE(WaitFor([] { return Window("frmMain") != nullptr; }));
    EXPECT_EQ(20, g_oQuesiti->Count());
    EXPECT_EQ("Due", g_oQuesiti->Item(1)->Argomento()->Descrizione);
}

TEST_F(SetupWindow, withoutItsBankTheProgramSaysSoAndOpensNothing) {
    // Without the bank, Main fails with an error box and opens no window, yet g_oNTGlobal is
    // already set and equals NTGlobal::Shared().
    std::filesystem::remove(dir / "vrx2010.dat");
    EXPECT_FALSE(Main());
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("Errore in lettura del file di dati. Effettuare nuovamente l'installazione.",
              shown[0].text);
    EXPECT_EQ("Attenzione!", shown[0].title);
    EXPECT_EQ(MessageIcon::Error, shown[0].icon);
    EXPECT_EQ(nullptr, Window("frmStart"));
    // The utility library's shared object exists from the start, bank or no bank.
    ASSERT_NE(nullptr, g_oNTGlobal);
    EXPECT_EQ(g_oNTGlobal.get(), NTGlobal::Shared());
}

TEST_F(SetupWindow, printingHandsTheTestOverAndTheReloadedWindowStartsTheWizard) {
    ::setenv("TMPDIR", dir.Path().c_str(), 1);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string oldRuntime = runtime ? runtime : "";
    ::unsetenv("XDG_RUNTIME_DIR");
    std::vector<std::pair<ProcessRequest, QWidget*>> started;
    // The replacement starter starts nothing. It records each request together with the start
    // window open at that moment, and the previous starter is restored before the environment is
    // reset.
    auto previous = SetDetachedStarter([&started](const ProcessRequest& r, std::string&) {
        started.emplace_back(r, Window("frmStart"));
        return true;
    });
    QWidget* w = Open();
    // The window's own check for a pending print runs once, 100 ms after it opens; on a busy
    // machine the click could come first and that check would find the print.
    ASSERT_TRUE(WaitFor([&] { return !Child<QTimer>(w, "timLanciaStampa")->isActive(); }));
    Button(w, "ckAbilitaTempo")->setChecked(true);
    Edit(w, "txtOre")->setText("nonsense"); // not looked at when printing
    QTest::mouseClick(Button(w, "cmdStampa"), Qt::LeftButton);
    EXPECT_TRUE(shown.empty());
    // Pressed at once after the load: this window's own launch timer must not start it.
    EXPECT_FALSE(w->findChild<QTimer*>("timLanciaStampa")->isActive());
    const auto handOff = dir / ("studiaquiz-" + std::to_string(::geteuid())) / "miprint.tmp";
    EXPECT_TRUE(std::filesystem::exists(handOff));
    ASSERT_TRUE(WaitFor([&started] { return !started.empty(); }));
    // The launch comes from a reloaded start window, and its only argument is the hand-off path
    // prefixed with "*".
    EXPECT_NE(w, started[0].second); // never from the window whose button was pressed
    EXPECT_NE(nullptr, started[0].second);
    EXPECT_EQ(std::vector<std::string>{"*" + handOff.string()}, started[0].first.arguments);
    EXPECT_EQ(nullptr, Window("frmMain"));
    SetDetachedStarter(previous);
    ::unsetenv("TMPDIR");
    if (!oldRuntime.empty()) {
        ::setenv("XDG_RUNTIME_DIR", oldRuntime.c_str(), 1);
    }
}

} // namespace
} // namespace sq
