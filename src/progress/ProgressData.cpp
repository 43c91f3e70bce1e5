/*
 * Loads the inputs of the progress view: the bank from its text, the per-code statistics up to the
 * bank's highest code, and the answer log filtered against the bank's codes. When the code map
 * records bank changes, log codes pass through a translator that first turns each local log time
 * into an instant.
 */
#include "progress/ProgressData.h"

#include "platform/Places.h"
#include "state/ModGlobal.h"
#include "stats/AnswerCodeMap.h"
#include "stats/AnswerLog.h"

#include <algorithm>
#include <chrono>

namespace sq {

std::vector<bool> KnownCodes(const cQuesiti& questions) {
    std::int32_t maxCode = 0;
    for (const auto& q : questions) {
        maxCode = std::max(maxCode, q->Codice);
    }
    // Sized to the highest code plus one so any code indexes it; codes 0 and below stay false, and
    // an empty bank gives a single false entry.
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
    // Index 0 is left default; a negative maxCode still yields one entry.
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

CodeTranslator LogCodeTranslator(const AnswerCodeMap& map) {
    // The log is in time order, so one conversion of local time per hour serves thousands
    // of lines; the offset holds within the hour.
    struct Hour {
        std::int64_t start = -1;
        std::int64_t offset = 0; // instant minus local seconds
    };
    return [&map, hour = Hour{}](std::int32_t code, const LogTime& when) mutable {
        const std::int64_t local = when.Seconds();
        // Example: 14:05:09 and 14:59:00 share the start 14:00:00 and reuse its offset, while
        // 15:00:00 recomputes it; the cached hour lives in the mutable lambda, one per copy of the
        // translator.
        if (local / 3600 * 3600 != hour.start) {
            hour.start = local / 3600 * 3600;
            LogTime start = when;
            start.minute = 0;
            start.second = 0;
            hour.offset = std::chrono::duration_cast<std::chrono::seconds>(
                              LocalInstant(start).time_since_epoch())
                              .count() -
                          hour.start;
        }
        return map.CurrentCode(code, Clock::TimePoint(std::chrono::seconds(local + hour.offset)));
    };
}

ProgressData LoadProgressData() {
    ProgressData data;
    data.bank = std::make_shared<cDocumento>();
    data.bank->LoadFromText(BankPath(g_sFileArea));
    const std::vector<bool> known = KnownCodes(*data.bank->Quesiti());
    data.records = ReadAllRecords(UserFilePath(GetRecordFileName()),
                                  static_cast<std::int32_t>(known.size()) - 1);
    const AnswerCodeMap map = AnswerCodeMap::Load(UserFilePath(GetRecordFileName()));
    CodeTranslator translate;
    // The translator holds the local map by reference; it is used only inside ReadAnswerLog,
    // before the map goes out of scope.
    if (map.Changes() > 0) {
        translate = LogCodeTranslator(map);
    }
    data.log = ReadAnswerLog(AnswerLogPath(), RegionalDateOrder(), known, translate);
    return data;
}

} // namespace sq
