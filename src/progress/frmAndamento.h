// The progress window "Andamento": the tests of the answer log, the answers and the share
// right per day, the progress per topic, and how an exam drawn today would go under the
// competition's scoring rule, with the cells where practice pays most. It reads the bank, the
// statistics and the log itself, under the progress window; every figure comes from the
// progress core, the window only shows it.
#pragma once

#include "platform/IModalProcess.h"
#include "progress/ProgressData.h"
#include "progress/ScoreDistribution.h"

#include <QDialog>

class QChartView;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QStackedWidget;
class QTabWidget;
class QTableView;

namespace sq {

class TestsModel;

class frmAndamento : public QDialog, public IModalProcess {
    Q_OBJECT
public:
    explicit frmAndamento(QWidget* parent = nullptr);
    ~frmAndamento() override;

    std::string WindowText() const override { return "Analisi in corso..."; }
    void Execute() override;

    // Preference names; the values are kept as text with a decimal point.
    static constexpr const char* kPenaltyKey = "AndamentoPenalita";
    static constexpr const char* kPassMarkKey = "AndamentoSoglia";

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildTestsPage();
    QWidget* BuildTrendPage();
    QWidget* BuildTopicsPage();
    QWidget* BuildExamPage();
    void FillTests();
    void FillTrend();
    void FillTopics();
    void UpdateForecast();
    void RulesChanged();

    QStackedWidget* pages_;
    QLabel* lblVuoto_;
    QTabWidget* tabs_;
    QTableView* lvProve_;
    TestsModel* tests_;
    QLabel* lblLetture_;
    QStackedWidget* trend_;
    QLabel* lblNessunaRisposta_;
    QChartView* chartRisposte_;
    QChartView* chartPercentuale_;
    QChartView* chartArgomenti_;
    QChartView* chartDistribuzione_;
    QDoubleSpinBox* spnPenalita_;
    QDoubleSpinBox* spnSoglia_;
    QLabel* lblPunteggio_;
    QLabel* lblIntervallo_;
    QLabel* lblProbabilita_;
    QListWidget* lstDaRipassare_;

    bool firstActivation_ = true;
    bool filling_ = false;
    ProgressData data_;
    std::vector<ExamCell> cells_;
};

} // namespace sq
