/*
 * Keeps the fixed-length statistics records attached to their questions when the question bank
 * changes. KeepStatisticsWithBank compares a fingerprint of the current bank with the one stored
 * beside the statistics file. On a match it does nothing. On a missing or unreadable fingerprint
 * file it writes the current fingerprints and leaves the records in place. On a real change it
 * moves each record to its question's new code: first a backup with the retired fingerprints, then
 * a journal, then the new statistics file, then the journal renamed over the fingerprints.
 * FinishInterruptedRemap settles any journal left between those steps.
 */
#include "stats/StatisticsRemap.h"

#include "bank/cQuesiti.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/TextFile.h"
#include "stats/cRecordBase.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace sq {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kRecord = cRecordBase::kRecordLength;

// A function-local static exists on first use whatever the order of initialization. It stays empty
// until SetRemapStepHook installs a hook, and while it is empty Step does nothing.
RemapStepHook& Hook() {
    static RemapStepHook hook;
    return hook;
}

void Step(RemapStep step) {
    if (Hook()) {
        Hook()(step);
    }
}

// The journal sits beside the fingerprint file and has that file's name with ".new" appended.
fs::path JournalName(const fs::path& statisticsFile) {
    fs::path journal = SignatureFileName(statisticsFile);
    journal += ".new";
    return journal;
}

std::string Name(const fs::path& path) {
    return path.filename().string();
}

// Records in a file of `bytes` bytes: a short last record still counts, its missing bytes
// reading as zeros.
std::size_t RecordCount(std::uintmax_t bytes) {
    // Rounds up: 0 bytes gives 0 records, and any bytes beyond the last whole record add one more.
    return static_cast<std::size_t>((bytes + kRecord - 1) / kRecord);
}

bool AllZero(const std::string& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == '\0'; });
}

// A journal left by a remap that did not finish: when the statistics file already holds the
// content it names, the remap got past its replacement and only the fingerprints are missing;
// otherwise the old statistics file is in place and the journal is forgotten.
void FinishInterruptedRemap(const fs::path& statisticsFile) {
    // The journal replaces the fingerprint file only when it reads without fault and its
    // statistics hash equals the hash of the whole statistics file. In every other case, including
    // a failed rename, the journal is removed and the existing fingerprint file stands.
    const fs::path journal = JournalName(statisticsFile);
    std::error_code ec;
    if (!fs::exists(journal, ec)) {
        return;
    }
    BankSignature pending;
    std::string statistics;
    if (ReadSignatureFile(journal, pending) == SignatureFault::None &&
        ReadWholeFile(statisticsFile, statistics) &&
        HashBytes(statistics) == pending.statisticsHash) {
        fs::rename(journal, SignatureFileName(statisticsFile), ec);
        if (!ec) {
            return;
        }
    }
    fs::remove(journal, ec);
}

// "<statistics>.<yyyymmdd>-<hhmmss>.bak", with a counter when that name is taken.
fs::path BackupName(const fs::path& statisticsFile, Clock::TimePoint now) {
    // Uses local time. A second backup within the same second is named with "-2", then "-3", and
    // so on. A name is skipped when either the backup or its fingerprint file already exists.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::error_code ec;
    for (int n = 1;; ++n) {
        fs::path backup = statisticsFile;
        backup += std::string(".") + stamp + (n > 1 ? "-" + std::to_string(n) : "") + ".bak";
        if (!fs::exists(backup, ec) && !fs::exists(SignatureFileName(backup), ec)) {
            return backup;
        }
    }
}

std::string FaultReason(SignatureFault fault) {
    switch (fault) {
    case SignatureFault::Truncated:
        return "troncato";
    case SignatureFault::Damaged:
        return "danneggiato";
    // None arrives here only from the record-count check in KeepStatisticsWithBank, where the
    // fingerprints read without fault but list fewer questions than the file has records.
    case SignatureFault::None:
        return "di una banca di dimensioni diverse";
    default:
        return "illeggibile";
    }
}

void TellRebuilt(const fs::path& signatureFile, SignatureFault fault) {
    ShowMessage({"Il file delle impronte dei quesiti \"" + Name(signatureFile) + "\" era " +
                     FaultReason(fault) +
                     " ed \xE8 stato ricostruito dalla banca attuale.\r\n"
                     "Le statistiche restano abbinate ai quesiti nella posizione attuale.",
                 "Attenzione!", MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok});
}

void TellLargerStatistics(const fs::path& statisticsFile) {
    ShowMessage({"Il file delle statistiche \"" + Name(statisticsFile) +
                     "\" ha pi\xF9 quesiti della banca attuale: la banca \xE8 cambiata prima che "
                     "le statistiche potessero seguirla.\r\n"
                     "Le statistiche restano abbinate ai quesiti nella posizione attuale; "
                     "d'ora in poi seguiranno i quesiti anche quando la banca cambia.",
                 "Attenzione!", MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok});
}

void TellRemapped(const BankMatch& match, const fs::path& backup) {
    std::string text = "La banca dei quesiti \xE8 cambiata e le statistiche sono state adattate "
                       "alla nuova banca.\r\n\r\n"
                       "Quesiti che hanno mantenuto le statistiche: " +
                       std::to_string(match.sameText + match.sameNumber);
    if (match.sameNumber > 0) {
        text += " (di cui " + std::to_string(match.sameNumber) + " con il testo corretto)";
    }
    text +=
        "\r\nQuesiti nuovi, con le statistiche a zero: " + std::to_string(match.Added()) +
        "\r\nQuesiti tolti dalla banca, con le loro statistiche: " + std::to_string(match.dropped) +
        "\r\n\r\nLe statistiche precedenti sono state conservate nel file \"" + Name(backup) +
        "\".";
    ShowMessage(
        {text, "Studiaquiz", MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok});
}

// Clears outcome.backup, so the caller sees no backup even when the backup file on disk was
// already written before a later step failed.
StatisticsOutcome Fail(StatisticsOutcome outcome, const std::string& error) {
    outcome.update = StatisticsUpdate::Failed;
    outcome.backup.clear();
    ShowMessage({"Impossibile adattare le statistiche alla nuova banca dei quesiti: le statistiche "
                 "non sono state modificate.\r\n" +
                     error,
                 "Studiaquiz", MessageIcon::Error, MessageButtons::Ok, MessageAnswer::Ok});
    return outcome;
}

// Every record at the new code of its question; new questions at zero.
std::string MoveRecords(const std::string& old, const BankMatch& match) {
    // newCodeOf is indexed by old position and holds a 1-based new code, or 0 for a dropped
    // question. For example, {2, 0, 1} sends old record 1 to place 2, drops record 2, and sends
    // record 3 to place 1. Places that no old record reaches stay zero, and a short last record is
    // copied only as far as it goes. Each new code must lie within 1..newCount.
    std::string moved(static_cast<std::size_t>(match.newCount) * kRecord, '\0');
    for (std::size_t i = 0; i < match.newCodeOf.size(); ++i) {
        const std::size_t from = i * kRecord;
        const std::int32_t to = match.newCodeOf[i];
        if (to == 0 || from >= old.size()) {
            continue;
        }
        const std::size_t length = std::min(kRecord, old.size() - from);
        std::memcpy(moved.data() + static_cast<std::size_t>(to - 1) * kRecord, old.data() + from,
                    length);
    }
    return moved;
}

} // namespace

// Swaps in the new hook and returns the previous one, so a caller can restore it afterwards.
RemapStepHook SetRemapStepHook(RemapStepHook hook) {
    std::swap(Hook(), hook);
    return hook;
}

StatisticsOutcome KeepStatisticsWithBank(const fs::path& statisticsFile,
                                         const cQuesiti& questions) {
    StatisticsOutcome outcome;
    // Runs before the fingerprint file is read, so that the stored fingerprints describe the
    // statistics actually on disk.
    FinishInterruptedRemap(statisticsFile);
    std::error_code ec;
    const auto size = fs::file_size(statisticsFile, ec);
    if (ec || questions.Count() == 0) {
        return outcome; // no statistics to keep, or a bank that could not be read
    }
    const fs::path signatureFile = SignatureFileName(statisticsFile);
    const BankSignature current = FingerprintBank(questions);
    BankSignature stored;
    const SignatureFault fault = ReadSignatureFile(signatureFile, stored);
    const std::size_t records = RecordCount(size);

    // Read once, and only when the fingerprints do not simply match.
    std::string old;
    bool oldRead = false;
    auto readOld = [&] {
        if (!oldRead) {
            oldRead = ReadWholeFile(statisticsFile, old);
        }
        return oldRead;
    };
    // A statistics file of zeros (new, or reset by deleting it) belongs to any bank.
    auto nothingToKeep = [&] { return readOld() && AllZero(old); };

    if (fault == SignatureFault::Missing) {
        // The first run with fingerprints: the statistics are taken to belong to this bank.
        WriteSignatureFile(signatureFile, current);
        // Warns only when the file holds more records than the bank has questions and some of
        // those bytes are non-zero. The records are not moved in either case.
        if (records > current.questions.size() && !nothingToKeep()) {
            TellLargerStatistics(statisticsFile);
        }
        outcome.update = StatisticsUpdate::Adopted;
        return outcome;
    }
    // When the fingerprints are unreadable, or list fewer questions than there are records, they
    // cannot place the records. The current fingerprints replace them and the records stay at
    // their positions; all-zero statistics are adopted without any message.
    if (fault != SignatureFault::None || records > stored.questions.size()) {
        WriteSignatureFile(signatureFile, current);
        if (nothingToKeep()) {
            outcome.update = StatisticsUpdate::Adopted;
            return outcome;
        }
        TellRebuilt(signatureFile, fault);
        outcome.update = StatisticsUpdate::Rebuilt;
        return outcome;
    }
    // The same question count and the same bank hash mean the bank is unchanged: nothing is
    // written, and the outcome goes back as constructed.
    if (stored.questions.size() == current.questions.size() &&
        stored.BankHash() == current.BankHash()) {
        return outcome;
    }

    outcome.match = MatchBanks(stored, current);
    if (!readOld()) {
        return Fail(std::move(outcome), std::strerror(errno));
    }
    if (outcome.match.KeepsEveryCode() || AllZero(old)) {
        // Nothing moves (a topic renamed, a text corrected in place, no statistics yet).
        WriteSignatureFile(signatureFile, current);
        outcome.update = StatisticsUpdate::Adopted;
        return outcome;
    }

    const std::string moved = MoveRecords(old, outcome.match);
    const auto now = Clock::Now();
    std::string error;
    outcome.backup = BackupName(statisticsFile, now);
    // The backup's fingerprints are the old bank's, with no statistics hash and with the
    // retirement second. AnswerCodeMap::Load reads only backup fingerprints whose retirement time
    // is above zero.
    BankSignature retired = stored;
    retired.statisticsHash = 0;
    retired.retiredAt =
        std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    if (!WriteFileAtomically(outcome.backup, old, &error) ||
        !WriteSignatureFile(SignatureFileName(outcome.backup), retired, &error)) {
        return Fail(std::move(outcome), error);
    }
    Step(RemapStep::BackupWritten);

    // From here until the final rename, the journal's statistics hash lets FinishInterruptedRemap
    // tell whether the statistics file was already replaced.
    const fs::path journal = JournalName(statisticsFile);
    BankSignature pending = current;
    pending.statisticsHash = HashBytes(moved);
    if (!WriteSignatureFile(journal, pending, &error)) {
        return Fail(std::move(outcome), error);
    }
    Step(RemapStep::JournalWritten);

    if (!WriteFileAtomically(statisticsFile, moved, &error)) {
        // The old statistics are still in place, so the journal goes: its hash names content that
        // was never written.
        fs::remove(journal, ec);
        return Fail(std::move(outcome), error);
    }
    Step(RemapStep::StatisticsReplaced);

    fs::rename(journal, signatureFile, ec);
    if (ec) {
        // The statistics are already moved: the fingerprints must follow them now, before
        // the test writes a record and the journal no longer names the file's content.
        WriteSignatureFile(signatureFile, current);
        fs::remove(journal, ec);
    }
    Step(RemapStep::Committed);

    // The message is shown only after the commit, and it names the backup that now holds the
    // previous statistics.
    outcome.update = StatisticsUpdate::Remapped;
    TellRemapped(outcome.match, outcome.backup);
    return outcome;
}

} // namespace sq
