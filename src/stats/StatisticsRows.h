// The rows of the statistics list: one per question (annulled ones left out), cells as the
// list shows them. Number columns are padded on the left to six characters, so that sorting
// them as text sorts them by value.
#pragma once

#include "bank/cQuesiti.h"

#include <array>
#include <string>
#include <vector>

namespace sq {

class cRecordBase;

enum StatisticsColumn {
    kColCodice,
    kColArgomento,
    kColTesto,
    kColVis,
    kColOk,
    kColErr,
    kColE,
    kColumnCount
};

using StatisticsRow = std::array<std::string, kColumnCount>; // Windows-1252 cells

std::string PadNumber(std::int32_t n);

// `records` may be null or closed: the counts then read as zeros and there are no marks.
std::vector<StatisticsRow> BuildStatisticsRows(const cQuesiti& questions,
                                               const cRecordBase* records);

} // namespace sq
