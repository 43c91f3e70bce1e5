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
    const bool open = records && records->Initialized();
    for (const auto& q : questions) {
        if (q->Difficolta == cQuesito::kAnnullato) {
            continue;
        }
        cRecordSpec record;
        if (open) {
            try {
                record = records->ReadRecord(q->Codice);
            } catch (const RecordFileError&) {
                // Shown as zeros, as for a missing file.
            }
        }
        std::string text;
        try {
            text = DecodeField(q->Descrizione);
        } catch (const BankError&) {
            text = q->Descrizione;
        }
        rows.push_back({PadNumber(q->IDGazzetta),
                        q->Argomento() ? q->Argomento()->Descrizione : std::string(),
                        std::move(text), PadNumber(record.nVisualizzate), PadNumber(record.nEsatte),
                        PadNumber(record.nSbagliate),
                        record.bnUltimoEsito == cRecordSpec::kMarcataErrata ? "X" : ""});
    }
    return rows;
}

} // namespace sq
