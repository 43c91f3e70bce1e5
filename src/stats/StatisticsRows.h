// The rows of the statistics list: one per question (annulled ones left out), holding the
// question and its counts; a cell's text is made only when the list shows it. Number columns
// are padded on the left to six characters, so that sorting them as text sorts them by value.
#pragma once

#include "bank/cQuesiti.h"

#include <cstdint>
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

struct StatisticsRow {
    const cQuesito* quesito = nullptr; // owned by the bank the list was made from
    std::int32_t nVisualizzate = 0;
    std::int32_t nEsatte = 0;
    std::int32_t nSbagliate = 0;
    bool marked = false;
};

std::string PadNumber(std::int32_t n);

// `records` may be null or closed: the counts then read as zeros and there are no marks.
// The rows point into `questions`, which must outlive them.
std::vector<StatisticsRow> BuildStatisticsRows(const cQuesiti& questions,
                                               const cRecordBase* records);

// The number a number column shows for a row (Codice: the official number).
std::int32_t StatisticsNumber(const StatisticsRow& row, int column);

// A cell as the list shows it, in Windows-1252. "Testo" is the decoded question text, the
// stored text when it does not decode.
std::string StatisticsCell(const StatisticsRow& row, int column);

} // namespace sq
