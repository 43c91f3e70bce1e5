// A loaded question bank: its topics, its questions in file order and its answer count.
//
// The bank file is line-oriented Windows-1252 text; every line starts with a three-character
// tag ("AM:" topic, "NR:" answer count, "QI:" question start, "QD:", "NO:", "LE:", "HI:",
// "IM:", "R1:".."R5:" fields of the current question). Bad lines are skipped, never fatal.
#pragma once

#include "bank/BankEncoding.h"
#include "bank/BankFault.h"
#include "bank/cArgomenti.h"
#include "bank/cQuesiti.h"
#include "platform/FileBytes.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace sq {

// A line longer than this is refused: no real bank comes near it, and one such line (a topic
// name of many megabytes) would freeze every window that shows it.
inline constexpr std::size_t kMaxBankLine = std::size_t{1} << 20;

// Whether a load also takes the text hashes of the bank's fingerprint as it reads each line
// (see bank/BankFingerprint.h): worth it when the statistics are checked against the bank
// next, as the texts' bytes are then read once instead of twice.
enum class TextHashes { Skip, Take };

class cDocumento {
public:
    cDocumento();

    // The collections themselves: a test may start as the bank's own question collection.
    const std::shared_ptr<cArgomenti>& Argomenti() const { return argomenti_; }
    const std::shared_ptr<cQuesiti>& Quesiti() const { return quesiti_; }

    std::int32_t NumRisposte() const { return numRisposte_; }
    // Also sets the answer count of the question collection.
    void SetNumRisposte(std::int32_t n);

    // New empty collections, answer count 4.
    void Clear();

    // The official numbers of the first and last question of `argomento` (both 0 when it has
    // none). A topic's questions are expected together, in rising official number.
    void GetRangePerArgomento(const cArgomento& argomento, std::int32_t& primoID,
                              std::int32_t& ultimoID) const;

    // Reads only the first block of topic lines of the bank named `nomeFile` in the program
    // folder. A file that cannot be opened leaves the topics empty.
    void LoadArgomentiFromText(const std::filesystem::path& nomeFile);

    // Clears the document and reads the bank file at the full path `nomeFile`; a file that
    // cannot be opened, or is no regular file, leaves it empty. When `faults` is given, every
    // line skipped or not used is listed there, every scrambled value is also checked to
    // decode, and questions the test window cannot show whole are listed on their "QI:" line;
    // without it, a bank that is not Windows-1252 text is told to the user with a warning.
    void LoadFromText(const std::filesystem::path& nomeFile, BankFaults* faults = nullptr,
                      TextHashes hashes = TextHashes::Skip);
    // The same on a bank text already in memory, without the warning. A leading UTF-8 byte
    // order mark is passed over, so the first topic is not lost.
    void LoadFromBuffer(std::string_view text, BankFaults* faults = nullptr,
                        TextHashes hashes = TextHashes::Skip);

    // The encoding the last load found.
    BankEncoding Codifica() const { return codifica_; }

    // Writes the bank file at the full path `nomeFile`, replacing it atomically; false (and
    // the old file untouched) on any error, such as a question without topic.
    bool SaveToFile(const std::filesystem::path& nomeFile) const;

    // Creates the statistics file of this bank at the full path `nomeFile`: any old file
    // deleted, then one zeroed record per question. Failures are ignored: the open that
    // follows finds no file. It is defined with the statistics file, in stats/cRecordBase.cpp,
    // so that the bank knows nothing of that file's format.
    void InitializeRecordBase(const std::filesystem::path& nomeFile) const;

private:
    // Loads from the bank's own bytes, which its questions then point into.
    void Load(FileBytes bytes, BankFaults* faults, TextHashes hashes);

    std::shared_ptr<cArgomenti> argomenti_;
    std::shared_ptr<cQuesiti> quesiti_;
    std::int32_t numRisposte_ = 4;
    BankEncoding codifica_ = BankEncoding::Windows1252;
};

} // namespace sq
