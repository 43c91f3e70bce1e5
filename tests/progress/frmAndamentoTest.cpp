#include "progress/frmAndamento.h"

#include "WindowFixture.h"
#include "compose/ExamComposition.h"
#include "platform/Clock.h"
#include "platform/qt/Preferences.h"
#include "state/ModGlobal.h"
#include "stats/cRecordBase.h"
#include "stats/frmStatistiche.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace sq {
namespace {

class AndamentoWindow : public test::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // Codes 1..6; topic 1 = codes 1..3, topic 2 = codes 4..6; all easy.
        WriteBank({"Uno", "Due"}, {test::Q(101, 1), test::Q(102, 1), test::Q(103, 1),
                                   test::Q(104, 2), test::Q(105, 2), test::Q(106, 2)});
        g_sFileArea = "vrx2010.dat";
        ClearExamComposition();
        AddSetEsame(1, 1, 2);
        AddSetEsame(2, 1, 2);
    }

    // A line of the log as the trainer writes it, `minutesAgo` before the stopped clock.
    static std::string Line(int minutesAgo, const std::string& rest) {
        return "DOM:" + Clock::RegionalDateTime(Clock::Now() - std::chrono::minutes(minutesAgo)) +
               "|" + rest + "\r\n";
    }

    void WriteLog() {
        dir.Write("vrx2010.log", Line(3000, "1|vrx2010.dat|0|30|False|True|0|0|1") +
                                     Line(2999, "1|1") + Line(2998, "2|0") + "DOM:not a line\r\n" +
                                     Line(1500, "0|vrx2010.dat|5|200|False|True|3|30|1") +
                                     Line(1499, "4|1") + Line(1498, "5|1") + Line(1497, "6|1"));
        cRecordBase file;
        ASSERT_TRUE(file.CreateNew(dir / "vrx2010.dat.rec"));
        file.WriteRecord(1, {1, 0, 1, 0, 0});
        file.WriteRecord(2, {1, 0, 0, 1, 2});
        for (int code = 4; code <= 6; ++code) {
            file.WriteRecord(code, {1, 0, 1, 0, 0});
        }
    }

    frmAndamento* Open() {
        auto* w = new frmAndamento;
        w->show();
        return w;
    }

    std::string Cell(QWidget* w, int row, int column) {
        auto* model = Child<QTableView>(w, "lvProve")->model();
        return model->data(model->index(row, column)).toString().toStdString();
    }
};

TEST_F(AndamentoWindow, anEmptyLogShowsItsOwnPageNotEmptyCharts) {
    frmAndamento* w = Open();
    auto* pages = Child<QStackedWidget>(w, "stkAndamento");
    EXPECT_EQ(Child<QLabel>(w, "lblVuoto"), pages->currentWidget());
    EXPECT_TRUE(Child<QLabel>(w, "lblVuoto")->isVisible());
    EXPECT_FALSE(Child<QTabWidget>(w, "tabAndamento")->isVisible());
}

TEST_F(AndamentoWindow, testsWithoutRecentAnswersShowTheTrendsOwnEmptyState) {
    // A printed test (no answers), and answers older than the 90 days of the charts.
    dir.Write("vrx2010.log", Line(200 * 24 * 60, "1|vrx2010.dat|0|30|False|True|0|0|1") +
                                 Line(200 * 24 * 60 - 1, "1|1") +
                                 Line(10, "0|vrx2010.dat|2|30|False|True|0|0|1"));
    frmAndamento* w = Open();
    EXPECT_EQ(2, Child<QTableView>(w, "lvProve")->model()->rowCount());
    EXPECT_EQ(Child<QLabel>(w, "lblNessunaRisposta"),
              Child<QStackedWidget>(w, "stkGiorni")->currentWidget());
}

TEST_F(AndamentoWindow, listsTheTestsNewestFirstAndForecastsTheExam) {
    WriteLog();
    frmAndamento* w = Open();
    EXPECT_EQ(Child<QTabWidget>(w, "tabAndamento"),
              Child<QStackedWidget>(w, "stkAndamento")->currentWidget());
    EXPECT_NE(Child<QLabel>(w, "lblNessunaRisposta"),
              Child<QStackedWidget>(w, "stkGiorni")->currentWidget());
    ASSERT_EQ(2, Child<QTableView>(w, "lvProve")->model()->rowCount());
    EXPECT_EQ("Tutti gli argomenti", Cell(w, 0, 1));
    EXPECT_EQ("SIMULAZIONE ESAME", Cell(w, 0, 2));
    EXPECT_EQ("3", Cell(w, 0, 3));
    EXPECT_EQ("100,0", Cell(w, 0, 6));
    EXPECT_EQ("Uno", Cell(w, 1, 1));
    EXPECT_EQ("50,0", Cell(w, 1, 6));
    EXPECT_EQ("0,75", Cell(w, 1, 7)); // 1 right, 1 wrong at 0.25
    EXPECT_NE(std::string::npos, Child<QLabel>(w, "lblLetture")->text().toStdString().find(": 1."));

    // An exam of 4 questions: the pass mark starts at 60% of 4 points.
    EXPECT_DOUBLE_EQ(0.25, Child<QDoubleSpinBox>(w, "spnPenalita")->value());
    EXPECT_DOUBLE_EQ(2.4, Child<QDoubleSpinBox>(w, "spnSoglia")->value());
    EXPECT_NE(std::string::npos,
              Child<QLabel>(w, "lblPunteggio")->text().toStdString().find(" su 4 "));
    EXPECT_EQ(2, Child<QListWidget>(w, "lstDaRipassare")->count());
    // Topic 1 holds the wrong answer: practising it gains most.
    EXPECT_EQ(0, Child<QListWidget>(w, "lstDaRipassare")->item(0)->text().indexOf("Uno"));

    // The rules change the scores and are remembered.
    const std::string before = Child<QLabel>(w, "lblProbabilita")->text().toStdString();
    Child<QDoubleSpinBox>(w, "spnPenalita")->setValue(0.5);
    Child<QDoubleSpinBox>(w, "spnSoglia")->setValue(3.5);
    EXPECT_EQ("0,50", Cell(w, 1, 7));
    EXPECT_NE(before, Child<QLabel>(w, "lblProbabilita")->text().toStdString());
    EXPECT_EQ("0.50", GetSetting(frmAndamento::kPenaltyKey, "").toStdString());
    delete w;
    frmAndamento* again = Open();
    EXPECT_DOUBLE_EQ(0.5, Child<QDoubleSpinBox>(again, "spnPenalita")->value());
    EXPECT_DOUBLE_EQ(3.5, Child<QDoubleSpinBox>(again, "spnSoglia")->value());
}

TEST_F(AndamentoWindow, headersSortTheTestsByValueNotByText) {
    std::string log = Line(100, "0|vrx2010.dat|0|30|False|True|0|0|1");
    for (int i = 0; i < 10; ++i) {
        log += Line(99, std::to_string(1 + i % 6) + "|1"); // 10 right: score 10
    }
    log += Line(50, "0|vrx2010.dat|0|30|False|True|0|0|1") + Line(49, "1|1") + Line(48, "2|1") +
           Line(47, "3|1"); // score 3
    dir.Write("vrx2010.log", log);
    frmAndamento* w = Open();
    auto* list = Child<QTableView>(w, "lvProve");
    EXPECT_EQ("3", Cell(w, 0, 3)); // newest first
    list->sortByColumn(7, Qt::DescendingOrder);
    EXPECT_EQ("10,00", Cell(w, 0, 7));
    list->sortByColumn(3, Qt::AscendingOrder);
    EXPECT_EQ("3", Cell(w, 0, 3));
    EXPECT_EQ("10", Cell(w, 1, 3));
    // A new penalty refills the list in the order chosen, not newest first again.
    list->sortByColumn(3, Qt::DescendingOrder);
    Child<QDoubleSpinBox>(w, "spnPenalita")->setValue(0.5);
    EXPECT_EQ("10", Cell(w, 0, 3));
}

TEST_F(AndamentoWindow, theStatisticsWindowOpensIt) {
    WriteLog();
    frmStatistiche stats;
    // The trainer's navigation does this hand-over; the statistics window only asks for it.
    QObject::connect(&stats, &frmStatistiche::ProgressWanted, [](QWidget* parent) {
        frmAndamento progress(parent);
        progress.exec();
    });
    stats.show();
    QTimer looker;
    int rows = -1;
    QObject::connect(&looker, &QTimer::timeout, [&] {
        QWidget* progress = Window("frmAndamento");
        if (progress && QApplication::activeModalWidget() == progress) {
            rows = progress->findChild<QTableView*>("lvProve")->model()->rowCount();
            QTest::keyClick(progress, Qt::Key_Escape);
        }
    });
    looker.start(5);
    QTest::mouseClick(Child<QPushButton>(&stats, "cmdAndamento"), Qt::LeftButton);
    looker.stop();
    EXPECT_EQ(2, rows);
    EXPECT_EQ("Andamento...", Child<QPushButton>(&stats, "cmdAndamento")->text().toStdString());
}

} // namespace
} // namespace sq
