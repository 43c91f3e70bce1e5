// Everything the progress window reads, in one go: the current bank, the statistics of its
// questions and its answer log, all from the program folder. Missing files read as empty.
#pragma once

#include "bank/cDocumento.h"
#include "progress/AnswerLogReader.h"
#include "stats/cRecordBase.h"

#include <memory>
#include <vector>

namespace sq {

class AnswerCodeMap;

struct ProgressData {
    std::shared_ptr<cDocumento> bank;
    std::vector<cRecordSpec> records; // by code; index 0 unused
    AnswerLogContents log;
};

// The codes a bank holds, as ParseAnswerLog takes them.
std::vector<bool> KnownCodes(const cQuesiti& questions);

// The statistics of codes 1..maxCode; zeros when the file cannot be read.
std::vector<cRecordSpec> ReadAllRecords(const std::filesystem::path& recordFile,
                                        std::int32_t maxCode);

// The log's codes through the map of the bank changes (the map must outlive the translator).
CodeTranslator LogCodeTranslator(const AnswerCodeMap& map);

// The bank named by the shared state, its statistics file and its log, dates read in the
// user's regional order and codes of earlier banks moved to the current one.
ProgressData LoadProgressData();

} // namespace sq
