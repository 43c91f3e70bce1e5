// The rows of the statistics list as a table model, texts converted once when filled.
#pragma once

#include "stats/StatisticsRows.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

namespace sq {

class StatisticsModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetRows(const std::vector<StatisticsRow>& rows);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // "a" when a column first sorts ascending, "d" descending, empty when it has no tag.
    static QString Tag(int column);

private:
    std::vector<std::array<QString, kColumnCount>> rows_;
};

} // namespace sq
