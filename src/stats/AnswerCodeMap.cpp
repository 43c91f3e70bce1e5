#include "stats/AnswerCodeMap.h"

#include <algorithm>

namespace sq {

AnswerCodeMap AnswerCodeMap::Load(const std::filesystem::path& statisticsFile) {
    AnswerCodeMap map;
    BankSignature current;
    if (ReadSignatureFile(SignatureFileName(statisticsFile), current) != SignatureFault::None) {
        return map;
    }
    // Backups are "<statistics>.<stamp>.bak" with "<...>.bak.sig" beside them.
    const std::string prefix = statisticsFile.filename().string() + ".";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(
             statisticsFile.parent_path().empty() ? "." : statisticsFile.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || name.size() < 8 ||
            name.compare(name.size() - 8, 8, ".bak.sig") != 0) {
            continue;
        }
        BankSignature retired;
        if (ReadSignatureFile(entry.path(), retired) == SignatureFault::None &&
            retired.retiredAt > 0) {
            map.changes_.push_back({retired.retiredAt, MatchBanks(retired, current)});
        }
    }
    std::sort(map.changes_.begin(), map.changes_.end(),
              [](const Change& a, const Change& b) { return a.retiredAt < b.retiredAt; });
    return map;
}

std::int32_t AnswerCodeMap::CurrentCode(std::int32_t code, Clock::TimePoint when) const {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count();
    // The bank in use at `when` is the one retired by the first change after it; each is
    // matched straight to the current bank, so a question found across several changes keeps
    // the best match rather than a chain of guesses.
    for (const auto& change : changes_) {
        if (seconds < change.retiredAt) {
            return change.toCurrent.NewCode(code);
        }
    }
    return code;
}

} // namespace sq
