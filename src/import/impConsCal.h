// The parser of the official question lists of the regional council's competitions. Each
// competition is published, per topic, as an archive of numbered questions with lettered
// answers and a separate grid of the correct letters; once converted to text, the files lie
// in the work folder as "<n>-Archivio_<Topic>.pdf.txt" and "<n>-Griglia_<Topic>.pdf.txt".
// Every competition becomes a plain bank text "crc<n>.txt" there, and "crc.con" lists them.
#pragma once

#include "bank/cDocumento.h"
#include "import/cSimpleTextFile.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sq {

// What a bank preparer must look at: a file, the line (0 = the file as a whole), the reason.
struct ImportFault {
    std::filesystem::path file;
    int line = 0;
    std::string reason; // Windows-1252
};

struct ImportedTopic {
    std::string name;
    int questions = 0;
    int gridEntries = 0; // grid lines read in sequence
};

struct ImportedConcorso {
    std::string numero;
    std::filesystem::path bankText; // "crc<n>.txt" in the work folder; empty when stopped
    std::vector<ImportedTopic> topics;
};

class impConsCal {
public:
    // The work folder "conscal" under the program folder.
    impConsCal();
    explicit impConsCal(std::filesystem::path workFolder);

    const std::filesystem::path& WorkFolder() const { return workFolder_; }

    // Imports every competition found in the work folder, visiting the names sorted. False
    // when a missing or unreadable file, or a competition number that is not a number, stopped
    // it; a competition whose archive breaks the expected order is reported and skipped.
    bool Importa();

    // The bank of competition `numero`, or none when its import stopped. The summary line is
    // written to `summary` when given.
    std::unique_ptr<cDocumento> ImportaConcorso(const std::filesystem::path& folder,
                                                const std::string& numero,
                                                cSimpleTextFile* summary);

    // Reads one topic's grid and archive into `doc`. False when the archive breaks the order
    // (reported in Faults) or a file cannot be read (reported, and fatal for Importa).
    bool ImportaArgomento(cDocumento& doc, const std::filesystem::path& archive,
                          const std::filesystem::path& grid, const std::string& topic,
                          const std::string& numero, cSimpleTextFile* summary);

    const std::vector<ImportFault>& Faults() const { return faults_; }
    const std::vector<ImportedConcorso>& Concorsi() const { return concorsi_; }

    // Told at the start of each competition, with its number.
    std::function<void(const std::string& numero)> onConcorso;

private:
    bool ReadInput(const std::filesystem::path& file, std::string& text);
    void Fault(const std::filesystem::path& file, int line, std::string reason);

    std::filesystem::path workFolder_;
    std::vector<ImportFault> faults_;
    std::vector<ImportedConcorso> concorsi_;
    bool readFailed_ = false;
    std::int32_t nextCodice_ = 1;
    ImportedConcorso* current_ = nullptr; // the competition being imported
};

// The topics of a competition, in bank order: archive and grid name parts, topic name.
struct ConsCalTopic {
    const char* archivio;
    const char* griglia;
    const char* nome;
};
inline constexpr ConsCalTopic kConsCalTopics[] = {
    {"-Archivio_CulturaGenerale.pdf.txt", "-Griglia_CulturaGenerale.pdf.txt", "Cultura generale"},
    {"-Archivio_Attitudinali.pdf.txt", "-Griglia_Attitudinali.pdf.txt", "Test attitudinali"},
    {"-Archivio_Professionali.pdf.txt", "-Griglia_Professionali.pdf.txt", "Test professionali"},
};

// The parsing of one topic's texts, apart from files (the fuzz target drives these).
using FaultSink = std::function<void(int line, std::string reason)>;

// Grid lines "kkkk X" in sequence from question 1: `entries[k-1]` gets X as 1 (A) to 5 (E).
// Returns k after the last line read in sequence (1001 for a full grid of 1000).
int ParseGridText(std::string_view text, std::vector<std::int32_t>& entries,
                  const FaultSink& fault);

struct ArchiveResult {
    bool ok = true;      // false: the text broke the expected order (reported through `fault`)
    int questions = 0;   // questions added to the bank
    std::string summary; // lines 4 to 6, when asked for
};

// Adds the questions of one topic's archive text to `doc` under `topic`, with codes from
// `nextCodice` on (advanced). `withSummary`: lines 4 to 6 give the summary text instead of
// being read as archive lines.
ArchiveResult ParseArchiveText(std::string_view text, cDocumento& doc, const ArgomentoPtr& topic,
                               const std::vector<std::int32_t>& grid, std::int32_t& nextCodice,
                               bool withSummary, const FaultSink& fault);

} // namespace sq
