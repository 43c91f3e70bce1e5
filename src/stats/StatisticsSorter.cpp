#include "stats/StatisticsSorter.h"

#include "stats/StatisticsRows.h"

namespace sq {

StatisticsSorter::StatisticsSorter(QObject* parent)
    : QSortFilterProxyModel(parent), collator_(QLocale(QLocale::Italian, QLocale::Italy)) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    setDynamicSortFilter(false);
}

bool StatisticsSorter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const QString a = left.data().toString();
    const QString b = right.data().toString();
    const int column = left.column();
    if (column == kColArgomento || column == kColTesto) {
        return collator_.compare(a, b) < 0;
    }
    return a < b;
}

} // namespace sq
