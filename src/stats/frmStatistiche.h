// The statistics window: for the questions of one topic or of the whole bank, how often each
// was shown, answered right and wrong, and whether it is marked wrong; sorting by any column;
// resetting the statistics or the marks. It reads the bank and the statistics file with its
// own objects at every fill, under the progress window. "Andamento..." opens the progress
// window.
#pragma once

#include "platform/IModalProcess.h"
#include "stats/StatisticsRows.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QPushButton;
class QTableView;

namespace sq {

class cDocumento;
class cRecordBase;
class StatisticsModel;

class frmStatistiche : public QDialog, public IModalProcess {
    Q_OBJECT
signals:
    // "Andamento..." pressed: the progress window, which sits above this one, opens over `parent`.
    void ProgressWanted(QWidget* parent);

public:
    explicit frmStatistiche(QWidget* parent = nullptr);
    ~frmStatistiche() override;

    std::string WindowText() const override { return "Analisi in corso..."; }
    void Execute() override;

    // Sorting as a click on column k's header does it.
    void SortByColumn(int k);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void FillTopics();
    void Refill();
    void ResetStatistics();
    void ResetMarks();
    bool Ask(const std::string& text);

    QComboBox* cbArgomenti_;
    QTableView* lvDomande_;
    StatisticsModel* model_;
    QPushButton* cmdAzzeraRispErrate_;
    QPushButton* cmdAzzera_;
    QPushButton* cmdChiudi_;
    QPushButton* cmdAndamento_;

    bool firstActivation_ = true;
    bool ignoreClicks_ = false;
    int topic_ = 0;
    int sortColumn_ = -1; // -1: in bank order
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    std::shared_ptr<cRecordBase> records_;
    std::shared_ptr<cDocumento> bank_;
    QuesitiPtr listed_;
};

} // namespace sq
