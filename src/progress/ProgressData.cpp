#include "progress/ProgressData.h"

#include "platform/ProgramFolder.h"
#include "shell/ModGlobal.h"
#include "stats/AnswerLog.h"

#include <algorithm>

namespace sq {

std::vector<bool> KnownCodes(const cQuesiti& questions) {
    std::int32_t maxCode = 0;
    for (const auto& q : questions) {
        maxCode = std::max(maxCode, q->Codice);
    }
    std::vector<bool> known(static_cast<std::size_t>(maxCode) + 1, false);
    for (const auto& q : questions) {
        if (q->Codice > 0) {
            known[static_cast<std::size_t>(q->Codice)] = true;
        }
    }
    return known;
}

std::vector<cRecordSpec> ReadAllRecords(const std::filesystem::path& recordFile,
                                        std::int32_t maxCode) {
    std::vector<cRecordSpec> records(static_cast<std::size_t>(std::max(maxCode, 0)) + 1);
    cRecordBase file;
    if (!file.OpenExisting(recordFile)) {
        return records;
    }
    try {
        for (std::int32_t code = 1; code <= maxCode; ++code) {
            records[static_cast<std::size_t>(code)] = file.ReadRecord(code);
        }
    } catch (const RecordFileError&) {
        // The records read so far stand; the rest read as never answered.
    }
    return records;
}

ProgressData LoadProgressData() {
    ProgressData data;
    data.bank = std::make_shared<cDocumento>();
    data.bank->LoadFromText(ProgramFolder() / g_sFileArea);
    const std::vector<bool> known = KnownCodes(*data.bank->Quesiti());
    data.records = ReadAllRecords(ProgramFolder() / GetRecordFileName(),
                                  static_cast<std::int32_t>(known.size()) - 1);
    data.log = ReadAnswerLog(AnswerLogPath(), RegionalDateOrder(), known);
    return data;
}

} // namespace sq
