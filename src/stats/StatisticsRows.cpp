#include "stats/StatisticsRows.h"

#include "bank/BankError.h"
#include "bank/ModEncoding.h"
#include "stats/cRecordBase.h"

namespace sq {

std::string PadNumber(std::int32_t n) {
    std::string text = std::to_string(n);
    if (text.size() < 6) {
        text.insert(0, 6 - text.size(), ' ');
    }
    return text;
}

std::vector<StatisticsRow> BuildStatisticsRows(const cQuesiti& questions,
                                               const cRecordBase* records) {
    std::vector<StatisticsRow> rows;
    rows.reserve(static_cast<std::size_t>(questions.Count()));
    std::vector<std::int32_t> codes;
    codes.reserve(rows.capacity());
    for (const auto& q : questions) {
        if (q->Difficolta != cQuesito::kAnnullato) {
            codes.push_back(q->Codice);
        }
    }
    const std::vector<cRecordSpec> counts =
        records ? ReadRecordsOrZeros(*records, codes) : std::vector<cRecordSpec>(codes.size());
    for (const auto& q : questions) {
        if (q->Difficolta == cQuesito::kAnnullato) {
            continue;
        }
        const cRecordSpec& record = counts[rows.size()];
        rows.push_back({q.get(), record.nVisualizzate, record.nEsatte, record.nSbagliate,
                        record.bnUltimoEsito == cRecordSpec::kMarcataErrata});
    }
    return rows;
}

std::int32_t StatisticsNumber(const StatisticsRow& row, int column) {
    switch (column) {
    case kColCodice:
        return row.quesito->IDGazzetta;
    case kColVis:
        return row.nVisualizzate;
    case kColOk:
        return row.nEsatte;
    case kColErr:
        return row.nSbagliate;
    default:
        return 0;
    }
}

std::string StatisticsCell(const StatisticsRow& row, int column) {
    switch (column) {
    case kColArgomento:
        return row.quesito->Argomento() ? row.quesito->Argomento()->Descrizione : std::string();
    case kColTesto:
        try {
            return DecodeField(row.quesito->Descrizione);
        } catch (const BankError&) {
            return std::string(row.quesito->Descrizione);
        }
    case kColE:
        return row.marked ? "X" : "";
    default:
        return PadNumber(StatisticsNumber(row, column));
    }
}

} // namespace sq
