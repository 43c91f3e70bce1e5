/*
 * Serves the past-test summaries to a Qt view as a flat table of eight columns. For each cell it
 * gives display text, right alignment for the numeric columns, and under kSortRole a raw value
 * that a sorting proxy compares. SetRows replaces all rows inside a model reset, so attached views
 * and proxies re-read everything.
 */
#include "progress/TestsModel.h"

#include "platform/qt/QtText.h"

#include <QLocale>

namespace sq {

namespace {

// Built once on first use and shared by every cell formatted here, giving decimal commas such as
// 66,7.
const QLocale& Italian() {
    static const QLocale locale(QLocale::Italian, QLocale::Italy);
    return locale;
}

} // namespace

void TestsModel::SetRows(std::vector<TestSummary> rows) {
    // The reset brackets the swap so that views and the proxy drop their indexes before the rows
    // change.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int TestsModel::rowCount(const QModelIndex& parent) const {
    // A flat table: any valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TestsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant TestsModel::data(const QModelIndex& index, int role) const {
    // Guards against indexes a view may still hold after the rows shrank.
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) {
        return {};
    }
    const TestSummary& t = rows_[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    if (role == Qt::TextAlignmentRole) {
        // Columns 3 to 7 (counts, share and score) are numbers and align right; the text columns
        // keep the view's default.
        return column >= 3 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    }
    if (role == kSortRole) {
        switch (column) {
        case 0:
            // Seconds order the tests by time, where the displayed day-first text would order them
            // by day of month.
            return QVariant::fromValue<qlonglong>(t.when.Seconds());
        case 1:
            // Lower-cased so that names sort regardless of case.
            return ToQString(t.argomento).toLower();
        case 2:
            return ToQString(t.ordine).toLower();
        case 3:
            return t.answered;
        case 4:
            return t.right;
        case 5:
            return t.wrong;
        case 6:
            return t.percent;
        default:
            return t.score;
        }
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (column) {
    case 0:
        // Day first, zero padded, to the minute.
        return QString::asprintf("%02d/%02d/%04d %02d:%02d", t.when.day, t.when.month, t.when.year,
                                 t.when.hour, t.when.minute);
    case 1:
        return ToQString(t.argomento);
    case 2:
        return ToQString(t.ordine);
    case 3:
        return QString::number(t.answered);
    case 4:
        return QString::number(t.right);
    case 5:
        return QString::number(t.wrong);
    case 6:
        // A test with no answers shows a dash instead of a 0,0 that would read as all wrong.
        return t.answered > 0 ? Italian().toString(t.percent, 'f', 1) : QString("-");
    default:
        // Scores keep two decimals because the penalty can make them fractional, such as 27,50.
        return Italian().toString(t.score, 'f', 2);
    }
}

QVariant TestsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    static const char* const headers[kColumns] = {"Data e ora", "Argomento", "Sequenza",
                                                  "Risposte",   "Esatte",    "Errate",
                                                  "% esatte",   "Punteggio"};
    // Vertical headers and other roles get the base class's defaults.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= kColumns) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return QString(headers[section]);
}

} // namespace sq
