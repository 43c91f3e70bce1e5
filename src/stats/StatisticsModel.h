// The rows of the statistics list as a table model. A row is the question and its counts; a
// cell's text is made when the view asks for it, so filling costs one small row per question
// whatever the bank's size. Sorting orders the rows here, as a click on a header asks.
#pragma once

#include "stats/StatisticsRows.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QString>
#include <vector>

namespace sq {

class StatisticsModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // New rows, in the order given (the bank's).
    void SetRows(std::vector<StatisticsRow> rows);

    // Orders the rows by the cells of `column` as texts, stably from the order they are in, so
    // that equal cells keep it: the text columns ("Argomento", "Testo") as an Italian reader
    // expects, without letter case and by the Italian collation; the others by their
    // characters. A column below 0 puts them back in the order they were given.
    void Sort(int column, Qt::SortOrder order);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // "a" when a column first sorts ascending, "d" descending, empty when it has no tag.
    static QString Tag(int column);

private:
    // One integer per row that orders the rows as their cells in `column` compare.
    std::vector<std::int64_t> SortKeys(int column);

    std::vector<StatisticsRow> rows_;
    std::vector<std::uint32_t> order_;       // row shown at each place
    std::vector<QString> texts_;             // "Testo" of every row, made at the first sort by it
    std::vector<QCollatorSortKey> textKeys_; // their collation keys, made with them
    QCollator collator_ = TextCollator();

    static QCollator TextCollator();
};

} // namespace sq
