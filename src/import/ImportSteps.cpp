/*
 * Holds the window-free steps of an import: it checks which files of the import list a folder
 * lacks and words that warning, runs the converter over each listed file in list order and stops
 * at the first failure, turns a finished chain report into a message-box text, and narrows the
 * list's competitions to those whose bank file exists. Every text is built with CR LF line ends.
 * Every file test uses the error_code overloads, so an unreadable path counts as absent instead of
 * throwing.
 */
#include "import/ImportSteps.h"

#include "platform/Places.h"

#include <system_error>

namespace sq {

std::vector<std::string> MissingFiles(const std::filesystem::path& folder, const ImportList& list) {
    std::vector<std::string> missing;
    for (const auto& file : list.files) {
        std::error_code ec;
        // The error_code form keeps a permission or path error from throwing; such a file is
        // reported as missing, as is a folder or other non-regular entry with that name.
        if (!std::filesystem::is_regular_file(folder / file.NomeFile, ec)) {
            missing.push_back(file.NomeFile);
        }
    }
    return missing;
}

std::string MissingFilesMessage(const std::vector<std::string>& missing) {
    std::string text = "Nella cartella indicata NON sono presenti i seguenti file, necessari al "
                       "funzionamento del programma:\r\n\r\n";
    for (const auto& name : missing) {
        text += "  - " + name + "\r\n";
    }
    text += "\r\nTutti i file PDF devono essere presenti nella stessa cartella!";
    return text;
}

ConversionOutcome
ConvertExpectedFiles(const ImportList& list, const std::filesystem::path& source,
                     const std::filesystem::path& conversionFolder,
                     const std::function<void(int k, const std::string& name)>& onFile) {
    ConversionOutcome outcome;
    // An empty path means no converter was found; nothing is converted and ok stays false, so the
    // message alone tells the caller why.
    const std::filesystem::path converter = FindConverter();
    if (converter.empty()) {
        outcome.message = std::string("Impossibile trovare il file \"") + kConverterName +
                          "\", indispensabile per effettuare l'estrazione dei quesiti.\r\n\r\n"
                          "Reinstallare il programma.";
        return outcome;
    }
    int k = 0;
    for (const auto& file : list.files) {
        ++k;
        if (onFile) {
            onFile(k, file.NomeFile);
        }
        // k is 1-based, so the third listed file becomes temp3.bin whatever the PDF's own name is.
        const auto target = conversionFolder / ("temp" + std::to_string(k) + ".bin");
        std::string error;
        // Each failure returns at once with ok false; files converted before it are still in
        // outcome.converted.
        switch (ConvertPdf(converter, source / file.NomeFile, target, error)) {
        case ConvertResult::Ok:
            outcome.converted.push_back({target, file.NomeFile});
            continue;
        case ConvertResult::NotStarted:
            outcome.message = "Errore in conversione del file " + file.NomeFile + " (Shell failed)";
            return outcome;
        case ConvertResult::NoOutput:
            outcome.message =
                "Errore in conversione del file " + file.NomeFile + " (file dest. non trovato)";
            return outcome;
        case ConvertResult::Failed:
            outcome.message =
                "Errore in conversione del file " + file.NomeFile + " (" + error + ")";
            return outcome;
        }
    }
    outcome.ok = true;
    return outcome;
}

std::string ReportMessage(const ChainReport& report, std::size_t limit) {
    if (report.faults.empty() && report.stopped.empty()) {
        return {};
    }
    std::string text = "L'estrazione dei quesiti ha trovato dei difetti:\r\n\r\n";
    std::size_t listed = 0;
    for (const auto& f : report.faults) {
        // Checked before each fault, so exactly `limit` faults print with no tail line; with 17
        // faults and the default 15, fifteen lines are followed by "... e altri 2".
        if (listed == limit) {
            text += "  ... e altri " + std::to_string(report.faults.size() - limit) + "\r\n";
            break;
        }
        text += "  - " + f.file.filename().string();
        // A line of 0 or less means the fault has no line number, and only the file name is shown.
        if (f.line > 0) {
            text += ", riga " + std::to_string(f.line);
        }
        text += ": " + f.reason + "\r\n";
        ++listed;
    }
    // Stopped competitions are always named; the limit does not apply to them.
    for (const auto& numero : report.stopped) {
        text += "\r\nConcorso " + numero + ": importazione interrotta, nessuna banca scritta.";
    }
    return text;
}

std::vector<cConcorso> AvailableConcorsi(const ImportList& list) {
    std::vector<cConcorso> available;
    for (const auto& c : list.concorsi) {
        std::error_code ec;
        // A competition with no file name is skipped without touching the disk.
        if (!c.NomeFile.empty() && std::filesystem::is_regular_file(BankPath(c.NomeFile), ec)) {
            available.push_back(c);
        }
    }
    return available;
}

} // namespace sq
