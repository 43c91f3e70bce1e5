// The steps from official PDF files to banks the trainer loads, shared by the import windows
// and the bank tool: convert each PDF to text with the external converter (one process at a
// time, waited for), put the texts in the parser's work folder under the names it expects,
// parse them, scramble each competition's bank into a bank file and check it.
#pragma once

#include "import/impConsCal.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace sq {

// A fresh private folder in the temporary folder (created with mode 0700 under a random name),
// removed with everything in it when the object goes.
class ConversionFolder {
public:
    ConversionFolder() = default;
    ~ConversionFolder();
    ConversionFolder(const ConversionFolder&) = delete;
    ConversionFolder& operator=(const ConversionFolder&) = delete;

    bool Create(std::string& error);
    void Remove();
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline constexpr const char* kConverterName = "pdftotext";

// The converter found in PATH (or the one set by tests); empty when there is none.
std::filesystem::path FindConverter();
// Tests: use this converter; an empty path searches PATH again.
void SetConverter(const std::filesystem::path& converter);

enum class ConvertResult { Ok, NotStarted, NoOutput, Failed };

// Runs "converter -nopgbrk PDF TARGET" as an argument list and waits for it. `error` gets the
// system's description when it could not start, or the exit status when it failed.
ConvertResult ConvertPdf(const std::filesystem::path& converter, const std::filesystem::path& pdf,
                         const std::filesystem::path& target, std::string& error);

// One converted file: the converter's output and the PDF it came from.
struct ConvertedFile {
    std::filesystem::path text;
    std::string pdfName; // "1-Archivio_CulturaGenerale.pdf"
};

// A bank file written and checked.
struct BuiltBank {
    std::string numero;
    std::filesystem::path bank;
    std::vector<ImportedTopic> topics;
    int checkFaults = 0; // lines the loader would skip or not use
};

struct ChainReport {
    bool completed = true; // false: a file could not be read or written and the work stopped
    std::vector<ImportFault> faults;
    std::vector<BuiltBank> banks;
    std::vector<std::string> stopped; // competitions whose archive broke the expected order

    bool Clean() const { return completed && faults.empty(); }
};

// The name the parser expects for a PDF's text: the PDF's name with ".pdf" in lower case and
// ".txt" appended.
std::string ParserInputName(const std::string& pdfName);

// Puts the converted texts into `workFolder` (the converter's UTF-8 made Windows-1252, earlier
// inputs there removed), runs the parser, and writes each competition's bank file
// "crc<n>.dat" into `bankFolder`, checked. Fault lines in converted texts name the PDF.
ChainReport BuildBanks(const std::vector<ConvertedFile>& converted,
                       const std::filesystem::path& workFolder,
                       const std::filesystem::path& bankFolder,
                       const std::function<void(const std::string& numero)>& onConcorso = {});

// The bank file name of competition `numero`.
std::string BankFileName(const std::string& numero);

} // namespace sq
