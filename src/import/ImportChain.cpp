/*
 * Carries out the import chain from PDF files to checked bank files. ConversionFolder gives a
 * private temporary folder for the converter's output, FindConverter and ConvertPdf locate the
 * converter and run it once per PDF, and BuildBanks takes the results. BuildBanks copies each text
 * as Windows-1252 into the parser's work folder, runs impConsCal, maps its faults back to PDF
 * names, then encodes each competition's bank and reloads it to check it. The converter override
 * lives in one function-local static shared by FindConverter and SetConverter.
 */
#include "import/ImportChain.h"

#include "bank/ModEncoding.h"
#include "platform/Cp1252.h"
#include "platform/FileSystem.h"
#include "platform/ProcessStarter.h"
#include "platform/TextFile.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <stdlib.h>
#include <unistd.h>

namespace sq {

namespace {

// Empty means the converter is searched in PATH.
std::filesystem::path& ConverterOverride() {
    static std::filesystem::path converter;
    return converter;
}

bool EndsWithPdf(const std::string& name) {
    if (name.size() < 4) {
        return false;
    }
    // Only the last four characters are compared, in ASCII lower case, so "A.PDF" and "a.Pdf" both
    // match.
    std::string tail = name.substr(name.size() - 4);
    for (auto& c : tail) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return tail == ".pdf";
}

} // namespace

ConversionFolder::~ConversionFolder() {
    Remove();
}

bool ConversionFolder::Create(std::string& error) {
    // A folder made earlier by this object is removed first, so one object holds at most one
    // folder.
    Remove();
    std::string pattern = (cFileSystem().GetTempFolder() / "studiaquiz-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX of pattern in place and creates the folder, so pattern
    // then holds its path.
    if (::mkdtemp(pattern.data()) == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    path_ = pattern;
    return true;
}

void ConversionFolder::Remove() {
    if (!path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
        path_.clear();
    }
}

std::filesystem::path FindConverter() {
    if (!ConverterOverride().empty()) {
        // An override that cannot be executed gives an empty path; PATH is not searched instead.
        return ::access(ConverterOverride().c_str(), X_OK) == 0 ? ConverterOverride()
                                                                : std::filesystem::path();
    }
    return FindInPath(kConverterName);
}

void SetConverter(const std::filesystem::path& converter) {
    ConverterOverride() = converter;
}

ConvertResult ConvertPdf(const std::filesystem::path& converter, const std::filesystem::path& pdf,
                         const std::filesystem::path& target, std::string& error) {
    std::error_code ignored;
    // Removing an old target first keeps a stale file from passing the output check below when the
    // converter writes nothing.
    std::filesystem::remove(target, ignored);
    const ProcessRequest request{converter, {"-nopgbrk", pdf.string(), target.string()}};
    int exitCode = 0;
    if (!RunAndWait(request, error, &exitCode)) {
        return ConvertResult::NotStarted;
    }
    if (exitCode != 0) {
        error = "codice di uscita " + std::to_string(exitCode);
        // Output left by a failed run is removed too.
        std::filesystem::remove(target, ignored);
        return ConvertResult::Failed;
    }
    if (!std::filesystem::is_regular_file(target, ignored)) {
        return ConvertResult::NoOutput;
    }
    return ConvertResult::Ok;
}

std::string ParserInputName(const std::string& pdfName) {
    if (EndsWithPdf(pdfName)) {
        // "Doc.PDF" becomes "Doc.pdf.txt"; a name without the extension, "Doc", becomes "Doc.txt".
        return pdfName.substr(0, pdfName.size() - 4) + ".pdf.txt";
    }
    return pdfName + ".txt";
}

std::string BankFileName(const std::string& numero) {
    return "crc" + numero + ".dat";
}

ChainReport BuildBanks(const std::vector<ConvertedFile>& converted,
                       const std::filesystem::path& workFolder,
                       const std::filesystem::path& bankFolder,
                       const std::function<void(const std::string& numero)>& onConcorso) {
    ChainReport report;
    std::error_code ec;
    std::filesystem::create_directories(workFolder, ec);
    // Texts of an earlier import would be imported again with these.
    for (std::filesystem::directory_iterator it(workFolder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Only names ending in ".pdf.txt", the form ParserInputName gives to PDF names, are
        // removed.
        if (name.size() > 8 && name.compare(name.size() - 8, 8, ".pdf.txt") == 0) {
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        }
    }

    // Fault lines of the parser name the PDF the text came from.
    std::map<std::filesystem::path, std::string> pdfOf;
    for (const auto& file : converted) {
        std::string text;
        const auto input = workFolder / ParserInputName(file.pdfName);
        std::string error;
        // The first text that cannot be read or written ends the chain with completed false,
        // before any parsing.
        if (!ReadWholeFile(file.text, text) ||
            !WriteFileAtomically(input, Utf8ToCp1252(text), &error)) {
            report.faults.push_back({input, 0, "impossibile copiare il testo convertito " + error});
            report.completed = false;
            return report;
        }
        pdfOf[input] = file.pdfName;
    }

    impConsCal parser(workFolder);
    parser.onConcorso = onConcorso;
    report.completed = parser.Importa();
    for (auto fault : parser.Faults()) {
        // Only faults in the copied texts are renamed: the line moves into the reason, as "riga 12
        // del testo convertito: ...", and becomes 0, since it counts lines of the converted text,
        // not of the PDF.
        if (auto it = pdfOf.find(fault.file); it != pdfOf.end()) {
            fault.file = it->second;
            if (fault.line > 0) {
                fault.reason =
                    "riga " + std::to_string(fault.line) + " del testo convertito: " + fault.reason;
                fault.line = 0;
            }
        }
        report.faults.push_back(std::move(fault));
    }

    std::filesystem::create_directories(bankFolder, ec);
    for (const auto& concorso : parser.Concorsi()) {
        // A competition with no bank text goes to stopped, and no file is written for it.
        if (concorso.bankText.empty()) {
            report.stopped.push_back(concorso.numero);
            continue;
        }
        BuiltBank built{concorso.numero, bankFolder / BankFileName(concorso.numero),
                        concorso.topics, 0};
        std::string error;
        // A failed encoding sets completed false but the loop goes on with the next competition.
        if (!EncodeBankFile(concorso.bankText, built.bank, &error)) {
            report.faults.push_back({built.bank, 0, error});
            report.completed = false;
            continue;
        }
        cDocumento check;
        BankFaults faults;
        // Reloads the written file; each load fault is reported against the bank with its line,
        // and their number is kept in checkFaults.
        check.LoadFromText(built.bank, &faults);
        built.checkFaults = static_cast<int>(faults.size());
        for (const auto& f : faults) {
            report.faults.push_back({built.bank, f.line,
                                     "la banca scritta non si carica bene" +
                                         (f.detail.empty() ? std::string() : ": " + f.detail)});
        }
        report.banks.push_back(std::move(built));
    }
    return report;
}

} // namespace sq
