#include "compose/cSQSorter.h"

#include "bank/cQuesito.h"
#include "stats/cRecordBase.h"

#include <algorithm>
#include <cstdio>

namespace sq {

std::string SorterKey(long long primary, long long secondary) {
    char key[16];
    std::snprintf(key, sizeof key, "%07lld%07lld", std::clamp(primary, 0LL, 9999999LL),
                  std::clamp(secondary, 0LL, 9999999LL));
    return key;
}

std::string cSQSorter::GetOrder(const cQuesito& oQuesito) const {
    cRecordSpec record;
    if (RecordBase) {
        try {
            record = RecordBase->ReadRecord(oQuesito.Codice);
        } catch (const RecordFileError&) {
            // An unreadable record counts as a record of zeros.
        }
    }
    if (oQuesito.Difficolta == cQuesito::kAnnullato) {
        return kSkipKey;
    }
    const bool marked = record.bnUltimoEsito == cRecordSpec::kMarcataErrata;
    if (SoloErrate) {
        return marked ? SorterKey(500000LL - record.nSbagliate, record.nVisualizzate) : kSkipKey;
    }
    if (PrimaErrate) {
        return SorterKey(marked ? 500000LL - record.nSbagliate : 1000000LL, record.nVisualizzate);
    }
    return SorterKey(record.nVisualizzate, 0);
}

} // namespace sq
