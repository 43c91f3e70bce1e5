#include "stats/StatisticsModel.h"

#include "platform/qt/QtText.h"

namespace sq {

namespace {
const char* const kHeaders[kColumnCount] = {"Codice", "Argomento", "Testo", "N.Vis",
                                            "N.OK",   "N.Err",     "E"};
const char* const kTags[kColumnCount] = {"a", "a", "a", "d", "d", "d", ""};
} // namespace

void StatisticsModel::SetRows(const std::vector<StatisticsRow>& rows) {
    beginResetModel();
    rows_.clear();
    rows_.reserve(rows.size());
    for (const auto& row : rows) {
        std::array<QString, kColumnCount> cells;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            cells[c] = ToQString(row[c]);
        }
        rows_.push_back(std::move(cells));
    }
    endResetModel();
}

int StatisticsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int StatisticsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant StatisticsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        const int c = index.column();
        const bool number = c == kColCodice || c == kColVis || c == kColOk || c == kColErr;
        return QVariant::fromValue(Qt::AlignVCenter | (number       ? Qt::AlignRight
                                                       : c == kColE ? Qt::AlignHCenter
                                                                    : Qt::AlignLeft));
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    return rows_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
}

QVariant StatisticsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < kColumnCount) {
        return QString(kHeaders[section]);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

QString StatisticsModel::Tag(int column) {
    return column >= 0 && column < kColumnCount ? QString(kTags[column]) : QString();
}

} // namespace sq
