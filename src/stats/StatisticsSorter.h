// The order of the statistics list. Every column sorts as text; the text columns compare as
// an Italian reader expects, without letter case and by the Italian collation, and the padded
// number columns by their characters, which the padding makes an order by value.
#pragma once

#include <QCollator>
#include <QSortFilterProxyModel>

namespace sq {

class StatisticsSorter : public QSortFilterProxyModel {
public:
    explicit StatisticsSorter(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QCollator collator_;
};

} // namespace sq
