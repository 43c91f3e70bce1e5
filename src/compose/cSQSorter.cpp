/*
 * Builds cSQSorter's keys from each question's statistics record, either as a text of two
 * seven-digit numbers or as the whole number that text spells. GetOrder reads one record per
 * question, counting an unreadable one as default values; GetOrders gathers every code and reads
 * all the records through ReadRecordsOrZeros. Both pass each record through Key, so both paths
 * keep and skip the same questions and order them alike.
 */
#include "compose/cSQSorter.h"

#include "bank/cQuesito.h"
#include "stats/cRecordBase.h"

#include <algorithm>
#include <cstdio>

namespace sq {

std::string SorterKey(long long primary, long long secondary) {
    // Sixteen bytes hold the fourteen digits and the terminating zero.
    char key[16];
    std::snprintf(key, sizeof key, "%07lld%07lld", std::clamp(primary, 0LL, 9999999LL),
                  std::clamp(secondary, 0LL, 9999999LL));
    return key;
}

std::int64_t SorterOrder(long long primary, long long secondary) {
    // The primary fills the upper seven digits: SorterOrder(3, 12) is 30000012, the number that
    // SorterKey(3, 12), "00000030000012", spells.
    return std::clamp(primary, 0LL, 9999999LL) * 10000000LL + std::clamp(secondary, 0LL, 9999999LL);
}

namespace {

// The key of a question with that record, as primary and secondary number; false to skip it.
bool Key(const cSQSorter& sorter, const cQuesito& q, const cRecordSpec& record, long long& primary,
         long long& secondary) {
    if (q.Difficolta == cQuesito::kAnnullato) {
        return false;
    }
    const bool marked = record.bnUltimoEsito == cRecordSpec::kMarcataErrata;
    if (sorter.SoloErrate) {
        // More wrong answers give a smaller primary and so come first: five wrong gives 499995,
        // ahead of two wrong at 499998, and fewer views break ties.
        primary = 500000LL - record.nSbagliate;
        secondary = record.nVisualizzate;
        return marked;
    }
    if (sorter.PrimaErrate) {
        // Unmarked questions take 1000000, above a marked question's 500000 minus its wrong count,
        // so they follow the marked ones.
        primary = marked ? 500000LL - record.nSbagliate : 1000000LL;
        secondary = record.nVisualizzate;
        return true;
    }
    // Least shown first; equal view counts are left to the random tie-breaker.
    primary = record.nVisualizzate;
    secondary = 0;
    return true;
}

} // namespace

std::string cSQSorter::GetOrder(const cQuesito& oQuesito) const {
    cRecordSpec record;
    if (RecordBase) {
        try {
            record = RecordBase->ReadRecord(oQuesito.Codice);
        } catch (const RecordFileError&) {
            // An unreadable record counts as a record of zeros.
        }
    }
    long long primary = 0;
    long long secondary = 0;
    return Key(*this, oQuesito, record, primary, secondary) ? SorterKey(primary, secondary)
                                                            : kSkipKey;
}

bool cSQSorter::GetOrders(const std::vector<std::shared_ptr<cQuesito>>& questions,
                          std::vector<std::int64_t>& orders) const {
    std::vector<std::int32_t> codes;
    codes.reserve(questions.size());
    for (const auto& q : questions) {
        codes.push_back(q->Codice);
    }
    const std::vector<cRecordSpec> records = RecordBase ? ReadRecordsOrZeros(*RecordBase, codes)
                                                        : std::vector<cRecordSpec>(codes.size());
    orders.resize(questions.size());
    for (std::size_t i = 0; i < questions.size(); ++i) {
        long long primary = 0;
        long long secondary = 0;
        orders[i] = Key(*this, *questions[i], records[i], primary, secondary)
                        ? SorterOrder(primary, secondary)
                        : kSkipOrder;
    }
    return true;
}

} // namespace sq
