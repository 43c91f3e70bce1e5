// Keeps the statistics file with its questions when the bank changes. Called after a bank is
// loaded for a test or for the statistics window, before the statistics file is opened.
//
// When the bank no longer matches the fingerprints beside the statistics file, every record
// moves to the code its question has now (see BankMatch), new questions start at zero and
// the records of questions that are gone are dropped. The previous statistics file is kept as
// "<statistics>.<date>-<time>.bak" with its fingerprints beside it, and the user is told once
// what changed.
//
// A crash at any point leaves the old or the new statistics file whole: the new fingerprints
// are first written as a journal ("<statistics>.sig.new") that names the content of the new
// statistics file, the statistics file is replaced in one rename, and the journal becomes the
// fingerprint file in another. The next call finishes or forgets a journal it finds.
#pragma once

#include "bank/BankMatch.h"

#include <filesystem>
#include <functional>

namespace sq {

class cQuesiti;

enum class StatisticsUpdate {
    Unchanged, // the fingerprints match the bank, or there is nothing to keep
    Adopted,   // fingerprints written for the current bank, records left where they are
    Rebuilt,   // a faulty fingerprint file made anew from the current bank, with a message
    Remapped,  // records moved to their questions' new codes, with a backup and a message
    Failed,    // the remap could not be written: nothing changed, the user was told
};

struct StatisticsOutcome {
    StatisticsUpdate update = StatisticsUpdate::Unchanged;
    BankMatch match;              // when a remap was worked out
    std::filesystem::path backup; // when a remap was written
};

// `questions` is the bank in its file order, answers not yet shuffled. Shows at most one
// message and never throws; a test can always go on. An empty bank (one that could not be
// read) changes nothing.
StatisticsOutcome KeepStatisticsWithBank(const std::filesystem::path& statisticsFile,
                                         const cQuesiti& questions);

// Tests: called after each step of a remap that writes files, so that a child process can
// die there. Returns the previous hook.
enum class RemapStep { BackupWritten, JournalWritten, StatisticsReplaced, Committed };
using RemapStepHook = std::function<void(RemapStep)>;
RemapStepHook SetRemapStepHook(RemapStepHook hook);

} // namespace sq
