// The list of past tests in the progress window: one row per test summary, cells formatted
// the Italian way; the sort role gives each column's value (the instant, the number) so that
// sorting goes by value, not by text. A plain table model: a log of a million lines gives
// tens of thousands of rows, too many for one item object per cell.
#pragma once

#include "progress/TestHistory.h"

#include <QAbstractTableModel>
#include <vector>

namespace sq {

class TestsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kSortRole = Qt::UserRole;
    static constexpr int kColumns = 8;

    using QAbstractTableModel::QAbstractTableModel;

    void SetRows(std::vector<TestSummary> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<TestSummary> rows_;
};

} // namespace sq
