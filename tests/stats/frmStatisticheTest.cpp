/*
 * Drives the statistics window frmStatistiche over a two-topic bank and a record file written in
 * SetUp. Results are read back from the cells of its lvDomande table and from the record file.
 * Open sets the topic globals g_nArgomento and g_sArgomento, shows the window and waits for its
 * first fill, which a non-empty window title marks. Sorting is driven by emitting the header's
 * sectionClicked signal. The reset buttons are clicked with the mouse, and their questions are
 * answered through the fixture's nextAnswer and checked in shown. The last test reaches the window
 * from the setup window frmStart through Main.
 */
#include "stats/frmStatistiche.h"

#include "WindowFixture.h"
#include "state/ModGlobal.h"
#include "stats/cRecordBase.h"
#include "trainer/Main.h"

#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace sq {
namespace {

class StatisticsWindow : public test::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // Codes 1..6: official numbers 101..106; 3 annulled; topic 1 = codes 1..3.
        WriteBank({"Uno", "Due"}, {test::Q(101, 1), test::Q(102, 1), test::Q(103, 1, 9),
                                   test::Q(104, 2), test::Q(105, 2), test::Q(106, 2)});
        // Records are keyed by code, not by official number: code 1 is question 101. Field 1 shows
        // in column 3 and field 4 in column 5, and a last field of 2 shows as an X in column 6.
        cRecordBase file;
        ASSERT_TRUE(file.CreateNew(dir / "vrx2010.dat.rec"));
        file.WriteRecord(1, {5, 0, 3, 2, 2});
        file.WriteRecord(2, {2, 0, 0, 7, 1});
        file.WriteRecord(4, {12, 0, 12, 0, 0});
        file.WriteRecord(6, {1, 0, 0, 1, 2});
    }

    frmStatistiche* Open(int topic = 0, const char* entry = "TUTTI GLI ARGOMENTI") {
        // The globals are set before construction, since the window takes its starting topic from
        // them.
        g_nArgomento = topic;
        g_sArgomento = entry;
        auto* w = new frmStatistiche;
        w->show();
        // The title stays empty until the first fill ends, so a non-empty title marks a filled
        // list.
        EXPECT_TRUE(WaitFor([w] { return !w->windowTitle().isEmpty(); })); // the first fill
        return w;
    }

    QTableView* List(QWidget* w) { return Child<QTableView>(w, "lvDomande"); }

    std::vector<std::string> Column(QWidget* w, int column) {
        std::vector<std::string> cells;
        auto* model = List(w)->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            cells.push_back(model->data(model->index(r, column)).toString().toStdString());
        }
        return cells;
    }

    void ClickHeader(QWidget* w, int column) {
        // Emitting the signal runs the window's sort handler without a mouse click on the header.
        emit List(w)->horizontalHeader()->sectionClicked(column);
    }

    cRecordSpec Record(int code) {
        // A fresh object on each call reads what is on disk now.
        cRecordBase file;
        EXPECT_TRUE(file.OpenExisting(dir / "vrx2010.dat.rec"));
        return file.ReadRecord(code);
    }
};

TEST_F(StatisticsWindow, listsEveryQuestionButTheAnnulledWithPaddedCounts) {
    frmStatistiche* w = Open();
    EXPECT_EQ("Statistiche di tutti gli argomenti", w->windowTitle().toStdString());
    // Numbers are right-aligned to six characters, and 103, being annulled, has no row.
    EXPECT_EQ((std::vector<std::string>{"   101", "   102", "   104", "   105", "   106"}),
              Column(w, 0));
    EXPECT_EQ((std::vector<std::string>{"Uno", "Uno", "Due", "Due", "Due"}), Column(w, 1));
    // The text "Domanda 101" has 11 characters and gains one space to reach 12, a whole number of
    // groups of three.
    EXPECT_EQ("Domanda 101 ", Column(w, 2)[0]); // decoded, not rendered
    EXPECT_EQ((std::vector<std::string>{"     5", "     2", "    12", "     0", "     1"}),
              Column(w, 3));
    EXPECT_EQ((std::vector<std::string>{"     2", "     7", "     0", "     0", "     1"}),
              Column(w, 5));
    EXPECT_EQ((std::vector<std::string>{"X", "", "", "", "X"}), Column(w, 6));
    // The list holds all topics plus the two topics Uno and Due.
    EXPECT_EQ(3, Child<QComboBox>(w, "cbArgomenti")->count());
}

TEST_F(StatisticsWindow, headersSortByTheirTagAndASecondClickReverses) {
    frmStatistiche* w = Open();
    ClickHeader(w, 5); // N.Err: most wrong first
    // Only the first code is compared, because 104 and 105 tie at 0 errors and their order is not
    // fixed.
    EXPECT_EQ((std::vector<std::string>{"   102", "   101", "   106", "   104", "   105"}).front(),
              Column(w, 0).front());
    EXPECT_EQ((std::vector<std::string>{"     7", "     2", "     1", "     0", "     0"}),
              Column(w, 5));
    ClickHeader(w, 5);
    EXPECT_EQ((std::vector<std::string>{"     0", "     0", "     1", "     2", "     7"}),
              Column(w, 5));
    ClickHeader(w, 0); // Codice: ascending
    EXPECT_EQ((std::vector<std::string>{"   101", "   102", "   104", "   105", "   106"}),
              Column(w, 0));
    // Column 3 starts descending, as column 5 does, while column 0 starts ascending.
    ClickHeader(w, 3); // N.Vis: descending first
    EXPECT_EQ("    12", Column(w, 3).front());

    // A refill for another topic keeps the column and the direction.
    Child<QComboBox>(w, "cbArgomenti")->setCurrentIndex(2);
    // Index 2 is Due. Its rows 104, 105 and 106 have counts 12, 0 and 1, and they come sorted as
    // 12, 1, 0, still by column 3 descending.
    EXPECT_EQ("Statistiche dell'argomento:  Due", w->windowTitle().toStdString());
    EXPECT_EQ((std::vector<std::string>{"    12", "     1", "     0"}), Column(w, 3));
}

// "Testo" sorts as a reader expects: letter case aside, accented letters beside their plain
// ones, by the Italian collation.
TEST_F(StatisticsWindow, theTextColumnSortsWithoutCaseByTheItalianCollation) {
    // The test needs Qt's Italian collation to place the accented word before banana; without it
    // the test stops here.
    ASSERT_LT(
        QCollator(QLocale(QLocale::Italian, QLocale::Italy)).compare(u"\u00E0ncora", u"banana"), 0)
        << "the Italian collation is not available to Qt";
    // Padding to groups of three shows in zaino and Zucca (5 characters to 6) but not in Albero
    // (6).
    WriteBank({"Uno"}, {{1, 1, 1, 1, "zaino"},
                        {2, 1, 1, 1, "Albero"},
                        {3, 1, 1, 1, "\xE0ncora"},
                        {4, 1, 1, 1, "banana"},
                        {5, 1, 1, 1, "Zucca"},
                        {6, 1, 1, 1, "ancora"}});
    frmStatistiche* w = Open();
    ClickHeader(w, 2);
    // Decoded texts keep the padding to whole groups of three.
    const std::vector<std::string> ascending = {"Albero", "ancora", "\xC3\xA0ncora",
                                                "banana", "zaino ", "Zucca "};
    // Letter case aside, Albero comes first, and the accented form of ancora sits right after its
    // plain form. The bank's single-byte letter comes back from the model as UTF-8.
    EXPECT_EQ(ascending, Column(w, 2));
    ClickHeader(w, 2);
    EXPECT_EQ(std::vector<std::string>(ascending.rbegin(), ascending.rend()), Column(w, 2));
}

// The window shows itself painted, with its empty list, before the progress window of the
// first fill stands over it.
TEST_F(StatisticsWindow, paintsBeforeTheFirstFill) {
    // This filter watches every object. It records whether the window was painted before the first
    // Show of a widget named frmModal, and returning false lets every event through.
    struct Watch : QObject {
        QObject* window = nullptr;
        bool painted = false, progressShown = false, paintedFirst = false;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint && o == window) {
                painted = true;
            }
            if (e->type() == QEvent::Show && o->objectName() == "frmModal" && !progressShown) {
                progressShown = true;
                paintedFirst = painted;
            }
            return false;
        }
    } watch;
    auto* w = new frmStatistiche;
    watch.window = w;
    qApp->installEventFilter(&watch);
    w->show();
    EXPECT_TRUE(WaitFor([w] { return !w->windowTitle().isEmpty(); }));
    qApp->removeEventFilter(&watch);
    EXPECT_TRUE(watch.progressShown);
    EXPECT_TRUE(watch.paintedFirst);
    EXPECT_EQ(5, List(w)->model()->rowCount());
}

TEST_F(StatisticsWindow, resettingTheMarksKeepsTheCountsAndNoChangesNothing) {
    // The entry passed is "uno", yet the combo shows the bank's "Uno", the name of topic 1.
    frmStatistiche* w = Open(1, "uno");
    EXPECT_EQ("Uno", Child<QComboBox>(w, "cbArgomenti")->currentText().toStdString());
    // The window asks first, and No must leave record 1 still marked 2.
    nextAnswer = MessageAnswer::No;
    QTest::mouseClick(Child<QPushButton>(w, "cmdAzzeraRispErrate"), Qt::LeftButton);
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(
        "Vuoi davvero azzerare l'elenco delle domande a cui hai risposto in maniera errata di Uno?",
        shown[0].text);
    EXPECT_EQ(MessageAnswer::No, shown[0].defaultAnswer);
    EXPECT_EQ(2, Record(1).bnUltimoEsito);

    nextAnswer = MessageAnswer::Yes;
    QTest::mouseClick(Child<QPushButton>(w, "cmdAzzeraRispErrate"), Qt::LeftButton);
    // Yes changes only the mark: record 1's last field goes from 2 to 1, and its counts stay.
    EXPECT_EQ((cRecordSpec{5, 0, 3, 2, 1}), Record(1));
    EXPECT_EQ((cRecordSpec{2, 0, 0, 7, 1}), Record(2)); // not marked: untouched
    EXPECT_EQ(2, Record(6).bnUltimoEsito);              // another topic
    // Topic Uno lists only 101 and 102, since 103 is annulled. Both lose their X but keep their
    // error counts, 2 and 7.
    EXPECT_EQ((std::vector<std::string>{"", ""}), Column(w, 6));
    EXPECT_EQ((std::vector<std::string>{"     2", "     7"}), Column(w, 5));
}

TEST_F(StatisticsWindow, resettingTheStatisticsClearsTheTopicChosenInTheWindow) {
    frmStatistiche* w = Open();
    // The topic is chosen in the window (index 2 is Due), while the globals from Open still name
    // all topics.
    Child<QComboBox>(w, "cbArgomenti")->setCurrentIndex(2);
    nextAnswer = MessageAnswer::No;
    QTest::mouseClick(Child<QPushButton>(w, "cmdAzzera"), Qt::LeftButton);
    EXPECT_EQ((cRecordSpec{12, 0, 12, 0, 0}), Record(4));
    nextAnswer = MessageAnswer::Yes;
    QTest::mouseClick(Child<QPushButton>(w, "cmdAzzera"), Qt::LeftButton);
    // The question names the combo's topic. Records 4 and 6 of Due are cleared, and record 1 of
    // Uno is kept.
    EXPECT_EQ("Vuoi davvero azzerare tutte le statistiche di Due?", shown.back().text);
    EXPECT_EQ(cRecordSpec{}, Record(4));
    EXPECT_EQ(cRecordSpec{}, Record(6));
    EXPECT_EQ((cRecordSpec{5, 0, 3, 2, 2}), Record(1));
    EXPECT_EQ((std::vector<std::string>{"     0", "     0", "     0"}), Column(w, 3));
}

TEST_F(StatisticsWindow, withoutAStatisticsFileItShowsZerosAndResetsNothing) {
    std::filesystem::remove(dir / "vrx2010.dat.rec");
    frmStatistiche* w = Open();
    // With no file, every count reads as zero and no row is marked.
    EXPECT_EQ(std::vector<std::string>(5, "     0"), Column(w, 4));
    EXPECT_EQ(std::vector<std::string>(5, ""), Column(w, 6));
    nextAnswer = MessageAnswer::Yes;
    QTest::mouseClick(Child<QPushButton>(w, "cmdAzzera"), Qt::LeftButton);
    // Answering Yes to the reset still leaves no file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "vrx2010.dat.rec")); // never created here
}

// A corrected edition with a question inserted at the top: the window shows each question's
// own counts and tells what changed.
TEST_F(StatisticsWindow, aChangedBankShowsEveryQuestionWithItsOwnStatistics) {
    // The window is deleted right away, since only its first fill is needed.
    delete Open(); // the first fill takes the fingerprints of this bank
    ASSERT_TRUE(shown.empty());
    // Question 100 goes in at the top, so every old question moves down by one code.
    WriteBank({"Uno", "Due"},
              {test::Q(100, 1), test::Q(101, 1), test::Q(102, 1), test::Q(103, 1, 9),
               test::Q(104, 2), test::Q(105, 2), test::Q(106, 2)});
    frmStatistiche* w = Open();
    EXPECT_EQ(
        (std::vector<std::string>{"   100", "   101", "   102", "   104", "   105", "   106"}),
        Column(w, 0));
    // 101 keeps its 5 and 104 its 12 though their codes moved, and the new 100 starts at zero.
    EXPECT_EQ(
        (std::vector<std::string>{"     0", "     5", "     2", "    12", "     0", "     1"}),
        Column(w, 3));
    EXPECT_EQ((std::vector<std::string>{"", "X", "", "", "", "X"}), Column(w, 6));
    ASSERT_EQ(1u, shown.size());
    // One message reports the change, counting one new question whose statistics start at zero.
    EXPECT_NE(std::string::npos, shown[0].text.find("nuovi, con le statistiche a zero: 1"));
}

TEST_F(StatisticsWindow, aBankOfOneTopicOffersOnlyAllTopics) {
    WriteBank({"Solo"}, {test::Q(1), test::Q(2)});
    frmStatistiche* w = Open();
    // With one topic, the combo holds only the all-topics entry.
    EXPECT_EQ(1, Child<QComboBox>(w, "cbArgomenti")->count());
    EXPECT_EQ(2, List(w)->model()->rowCount());
}

TEST_F(StatisticsWindow, theSetupWindowOpensItOnItsSelectedTopic) {
    ASSERT_TRUE(Main());
    QWidget* setup = Window("frmStart");
    // Row 2 of the setup list is the topic Due.
    Child<QListWidget>(setup, "lstArgomenti")->setCurrentRow(2);
    // Once the modal window has filled itself, look at it and close it with Esc.
    QTimer looker;
    std::string title;
    int rows = -1;
    // The click on cmdStatistiche returns only after the modal window closes. So a timer checks
    // every 5 ms from inside its event loop, reads the window once it is active and filled, and
    // closes it with Esc.
    QObject::connect(&looker, &QTimer::timeout, [&] {
        QWidget* stats = Window("frmStatistiche");
        if (stats && QApplication::activeModalWidget() == stats &&
            !stats->windowTitle().isEmpty()) {
            title = stats->windowTitle().toStdString();
            rows = stats->findChild<QTableView*>("lvDomande")->model()->rowCount();
            QTest::keyClick(stats, Qt::Key_Escape);
        }
    });
    looker.start(5);
    QTest::mouseClick(Child<QPushButton>(setup, "cmdStatistiche"), Qt::LeftButton);
    looker.stop();
    EXPECT_EQ("Statistiche dell'argomento:  Due", title);
    EXPECT_EQ(3, rows);
    EXPECT_EQ(nullptr, Window("frmStatistiche"));
    // Opening from the setup window leaves the globals on the topic selected there.
    EXPECT_EQ(2, g_nArgomento);
    EXPECT_EQ("Due", g_sArgomento);
}

} // namespace
} // namespace sq
