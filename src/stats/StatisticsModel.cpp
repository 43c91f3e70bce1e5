/*
 * Implements the statistics table model. rows_ keeps the rows in the order given, and order_ maps
 * each visible place to a row, so sorting only permutes indices and data() reads through order_.
 * Sort asks SortKeys for one integer key per row and stable-sorts order_ by those keys, so rows
 * with equal keys keep their previous order. Text keys come from an Italian, case-insensitive
 * collator. The Testo column's strings and collation keys are cached in texts_ and textKeys_ until
 * SetRows clears them.
 */
#include "stats/StatisticsModel.h"

#include "platform/qt/QtText.h"

#include <algorithm>
#include <numeric>

namespace sq {

namespace {
// Both arrays are indexed by the kCol constants, so their entries must follow the column order
// those constants set.
const char* const kHeaders[kColumnCount] = {"Codice", "Argomento", "Testo", "N.Vis",
                                            "N.OK",   "N.Err",     "E"};
const char* const kTags[kColumnCount] = {"a", "a", "a", "d", "d", "d", ""};

// Ranks that order `cells` as the cells compare: equal cells share a rank.
template <typename Cell> std::vector<std::int64_t> Ranks(const std::vector<Cell>& cells) {
    // Sorts the row indices by cell, then walks them and raises the rank only when a cell is
    // strictly greater than the one before it. For example, cells {b, a, b} sort to indices 1, 0,
    // 2 and get ranks {1, 0, 1}.
    std::vector<std::uint32_t> byCell(cells.size());
    std::iota(byCell.begin(), byCell.end(), 0U);
    std::sort(byCell.begin(), byCell.end(),
              [&cells](std::uint32_t a, std::uint32_t b) { return cells[a] < cells[b]; });
    std::vector<std::int64_t> ranks(cells.size());
    std::int64_t rank = 0;
    for (std::size_t i = 0; i < byCell.size(); ++i) {
        if (i > 0 && cells[byCell[i - 1]] < cells[byCell[i]]) {
            ++rank;
        }
        ranks[byCell[i]] = rank;
    }
    return ranks;
}

} // namespace

QCollator StatisticsModel::TextCollator() {
    QCollator collator(QLocale(QLocale::Italian, QLocale::Italy));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

void StatisticsModel::SetRows(std::vector<StatisticsRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    order_.resize(rows_.size());
    std::iota(order_.begin(), order_.end(), 0U);
    texts_.clear();
    textKeys_.clear();
    endResetModel();
}

std::vector<std::int64_t> StatisticsModel::SortKeys(int column) {
    std::vector<std::int64_t> keys(rows_.size());
    switch (column) {
    // Topics are made distinct by comparing their pointers, then ranked by the collated
    // description; a null topic gets the key of an empty name. Each row then finds its topic by
    // binary search in the sorted distinct pointers and takes that topic's rank.
    case kColArgomento: {
        // A bank has a handful of topics: rank their names, then give each row its topic's.
        std::vector<const cArgomento*> topics;
        for (const auto& row : rows_) {
            topics.push_back(row.quesito->Argomento().get());
        }
        std::vector<const cArgomento*> distinct = topics;
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        std::vector<QCollatorSortKey> names;
        for (const cArgomento* topic : distinct) {
            names.push_back(collator_.sortKey(topic ? ToQString(topic->Descrizione) : QString()));
        }
        const auto ranks = Ranks(names);
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const auto at = std::lower_bound(distinct.begin(), distinct.end(), topics[i]);
            keys[i] = ranks[static_cast<std::size_t>(at - distinct.begin())];
        }
        break;
    }
    case kColTesto:
        // The texts are rebuilt only when their count no longer matches the rows, which happens
        // after SetRows. Clearing the keys here makes the next step rebuild them for the new
        // texts.
        if (texts_.size() != rows_.size()) {
            texts_.clear();
            texts_.reserve(rows_.size());
            for (const auto& row : rows_) {
                texts_.push_back(ToQString(StatisticsCell(row, kColTesto)));
            }
            textKeys_.clear();
        }
        if (textKeys_.size() != texts_.size()) {
            textKeys_.reserve(texts_.size());
            for (const QString& text : texts_) {
                textKeys_.push_back(collator_.sortKey(text));
            }
        }
        keys = Ranks(textKeys_);
        break;
    case kColE:
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            keys[i] = rows_[i].marked ? 1 : 0; // "" before "X"
        }
        break;
    default: {
        // Padded to six places, the numbers 0 to 999999 compare as text as they do by value;
        // any other number in the column and the texts themselves are compared.
        bool byValue = true;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            keys[i] = StatisticsNumber(rows_[i], column);
            byValue = byValue && keys[i] >= 0 && keys[i] <= 999999;
        }
        // A single value outside 0..999999, for example a negative count, switches the whole
        // column to ranking its cell texts as std::string compares them.
        if (!byValue) {
            std::vector<std::string> cells;
            cells.reserve(rows_.size());
            for (const auto& row : rows_) {
                cells.push_back(StatisticsCell(row, column));
            }
            keys = Ranks(cells);
        }
        break;
    }
    }
    return keys;
}

// The layout signals bracket the reorder so that views redraw the rows in their new places.
void StatisticsModel::Sort(int column, Qt::SortOrder order) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // A column outside the range restores the order the rows were given in.
    if (column < 0 || column >= kColumnCount) {
        std::iota(order_.begin(), order_.end(), 0U);
    } else {
        const auto keys = SortKeys(column);
        if (order == Qt::AscendingOrder) {
            std::stable_sort(
                order_.begin(), order_.end(),
                [&keys](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
        } else {
            // Descending swaps the comparison's arguments rather than reversing the result, so
            // ties still keep their earlier relative order.
            std::stable_sort(
                order_.begin(), order_.end(),
                [&keys](std::uint32_t a, std::uint32_t b) { return keys[b] < keys[a]; });
        }
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int StatisticsModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: only the invalid root index has children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int StatisticsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant StatisticsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const int c = index.column();
    // Alignment depends only on the column, and is answered before the row is looked up.
    if (role == Qt::TextAlignmentRole) {
        const bool number = c == kColCodice || c == kColVis || c == kColOk || c == kColErr;
        return QVariant::fromValue(Qt::AlignVCenter | (number       ? Qt::AlignRight
                                                       : c == kColE ? Qt::AlignHCenter
                                                                    : Qt::AlignLeft));
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    // index.row() is a place in the view; order_ turns it into an index into rows_. Once a sort by
    // Testo has filled texts_, those cached strings are used; otherwise each cell's text is made
    // on every call.
    const std::uint32_t row = order_[static_cast<std::size_t>(index.row())];
    if (c == kColTesto && !texts_.empty()) {
        return texts_[row];
    }
    return ToQString(StatisticsCell(rows_[row], c));
}

// Only horizontal display headers within the column range come from kHeaders; every other request
// goes to the base class.
QVariant StatisticsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < kColumnCount) {
        return QString(kHeaders[section]);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

// A column out of range gets an empty tag, the same as the E column.
QString StatisticsModel::Tag(int column) {
    return column >= 0 && column < kColumnCount ? QString(kTags[column]) : QString();
}

} // namespace sq
