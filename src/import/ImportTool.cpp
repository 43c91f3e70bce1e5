/*
 * Runs the import from the command line. It parses the arguments, then collects and sorts the
 * folder's PDFs and converts each into a numbered text in a scratch folder. It then hands all the
 * texts to BuildBanks with message boxes silenced, so the parser's questions get their default
 * answers. Afterwards it prints each written bank with its topics and counts, then each stopped
 * competition; each gets the faults whose file belongs to it, and a last section lists the faults
 * no competition claimed. The result is kToolOk only for a clean report, kToolFaults for any fault
 * or setup failure, and kToolUsage for bad arguments.
 */
#include "import/ImportTool.h"

#include "bank/BankTool.h"
#include "import/ImportChain.h"
#include "platform/Cp1252.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <system_error>

namespace sq {

namespace {

constexpr const char* kImportUsage =
    "Uso: studiaquiz-bank import CARTELLA [--out CARTELLA] [--progress]\n"
    "\n"
    "Converte ogni file PDF ufficiale della cartella, ne estrae i quesiti e scrive una banca\n"
    "(crc<N>.dat) per ogni concorso nella cartella di --out (la cartella corrente se manca),\n"
    "poi controlla ogni banca. --progress mostra l'avanzamento su standard error.\n"
    "\n"
    "Codici di uscita: 0 banche senza difetti, 1 difetti trovati, 2 uso errato.\n";

// Restores the message handler that was there before.
class QuietMessages {
public:
    // Installs a handler that answers every message request with its default answer, so no box
    // waits for a user; the destructor puts back the handler it replaced. Copying is deleted so
    // that handler is restored only once.
    QuietMessages()
        : previous_(SetMessageHandler([](const MessageRequest& r) { return r.defaultAnswer; })) {}
    ~QuietMessages() { SetMessageHandler(previous_); }
    QuietMessages(const QuietMessages&) = delete;
    QuietMessages& operator=(const QuietMessages&) = delete;

private:
    MessageHandler previous_;
};

std::string Where(const std::filesystem::path& folder, const ImportFault& f) {
    const std::filesystem::path file = f.file.is_relative() ? folder / f.file : f.file;
    std::string where = file.string();
    if (f.line > 0) {
        where += ":" + std::to_string(f.line);
    }
    return where;
}

// A fault belongs to competition numero when its file name starts with numero and a dash, or is
// that competition's bank file; for "12", "12-x" matches but "123-x" does not, because the dash is
// required.
bool BelongsTo(const ImportFault& f, const std::string& numero) {
    const std::string name = f.file.filename().string();
    return name.rfind(numero + "-", 0) == 0 || name == BankFileName(numero);
}

} // namespace

int RunImportTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  bool progress) {
    std::filesystem::path folder;
    std::filesystem::path target = ".";
    // The first argument not starting with "--" is the folder. A second such argument, an unknown
    // option, or a trailing "--out" with no value is a usage error. Help is printed only if it
    // comes before such an error.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            out << kImportUsage;
            return kToolOk;
        }
        if (args[i] == "--progress") {
            progress = true;
        } else if (args[i] == "--out" && i + 1 < args.size()) {
            target = args[++i];
        } else if (args[i].rfind("--", 0) != 0 && folder.empty()) {
            folder = args[i];
        } else {
            err << "studiaquiz-bank import: argomento non valido: " << args[i] << "\n\n"
                << kImportUsage;
            return kToolUsage;
        }
    }
    if (folder.empty()) {
        err << "studiaquiz-bank import: manca la cartella dei file PDF\n\n" << kImportUsage;
        return kToolUsage;
    }

    std::vector<std::string> pdfs;
    std::error_code ec;
    // The error_code form lets an unreadable folder end the loop and be reported below instead of
    // throwing.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (it->is_regular_file() && ParserInputName(name).ends_with(".pdf.txt")) {
            pdfs.push_back(name);
        }
    }
    if (ec) {
        err << "studiaquiz-bank import: impossibile leggere la cartella " << folder.string() << ": "
            << ec.message() << "\n";
        return kToolFaults;
    }
    if (pdfs.empty()) {
        err << "studiaquiz-bank import: nessun file PDF in " << folder.string() << "\n";
        return kToolFaults;
    }
    // Sorting makes the order, and so the temp<k>.bin names and progress numbers, independent of
    // the directory's listing order.
    std::sort(pdfs.begin(), pdfs.end());

    const std::filesystem::path converter = FindConverter();
    if (converter.empty()) {
        err << "Impossibile trovare il file \"" << kConverterName
            << "\", indispensabile per effettuare l'estrazione dei quesiti.\n";
        return kToolFaults;
    }
    ConversionFolder scratch;
    std::string error;
    if (!scratch.Create(error)) {
        err << "studiaquiz-bank import: impossibile creare la cartella temporanea: " << error
            << "\n";
        return kToolFaults;
    }

    std::vector<ConvertedFile> converted;
    for (std::size_t k = 0; k < pdfs.size(); ++k) {
        if (progress) {
            err << "[" << k + 1 << "/" << pdfs.size() << "] conversione " << pdfs[k] << "\n";
        }
        const auto text = scratch.Path() / ("temp" + std::to_string(k + 1) + ".bin");
        // Any conversion failure ends the run with kToolFaults before any bank is built.
        switch (ConvertPdf(converter, folder / pdfs[k], text, error)) {
        case ConvertResult::Ok:
            converted.push_back({text, pdfs[k]});
            continue;
        case ConvertResult::NotStarted:
            err << "Errore in conversione del file " << pdfs[k] << " (" << error << ")\n";
            return kToolFaults;
        case ConvertResult::NoOutput:
            err << "Errore in conversione del file " << pdfs[k] << " (file dest. non trovato)\n";
            return kToolFaults;
        case ConvertResult::Failed:
            err << "Errore in conversione del file " << pdfs[k] << " (" << error << ")\n";
            return kToolFaults;
        }
    }

    // The braces bound QuietMessages, so the previous handler comes back as soon as BuildBanks
    // returns.
    ChainReport report;
    {
        // The parser's message boxes are faults of the report here.
        QuietMessages quiet;
        report = BuildBanks(converted, scratch.Path() / "conscal", target,
                            [&](const std::string& numero) {
                                if (progress) {
                                    err << "estrazione dei quesiti del concorso " << numero << "\n";
                                }
                            });
    }
    // The crc.con file in the scratch conscal folder is copied next to the banks, overwriting an
    // older one.
    std::filesystem::copy_file(scratch.Path() / "conscal" / "crc.con", target / "crc.con",
                               std::filesystem::copy_options::overwrite_existing, ec);

    // shown marks printed faults so each appears once: under the first bank or stopped competition
    // it belongs to, or else under "Altri difetti", where listFaults with an empty numero takes
    // every fault still unshown.
    std::vector<bool> shown(report.faults.size(), false);
    auto listFaults = [&](const std::string& numero) {
        for (std::size_t i = 0; i < report.faults.size(); ++i) {
            if (!shown[i] && (numero.empty() || BelongsTo(report.faults[i], numero))) {
                shown[i] = true;
                out << "  " << Where(folder, report.faults[i]) << ": "
                    << Cp1252ToUtf8(report.faults[i].reason) << "\n";
            }
        }
    };
    for (const auto& bank : report.banks) {
        int total = 0;
        out << "Concorso " << bank.numero << ": " << bank.bank.string() << "\n";
        for (const auto& topic : bank.topics) {
            out << "  " << Cp1252ToUtf8(topic.name) << ": " << topic.questions
                << " quesiti, griglia di " << topic.gridEntries << " risposte\n";
            total += topic.questions;
        }
        out << "  totale: " << total << " quesiti\n";
        listFaults(bank.numero);
    }
    for (const auto& numero : report.stopped) {
        out << "Concorso " << numero << ": importazione interrotta, nessuna banca scritta\n";
        listFaults(numero);
    }
    if (std::find(shown.begin(), shown.end(), false) != shown.end()) {
        out << "Altri difetti:\n";
        listFaults({});
    }
    // The exit code follows report.Clean(); the fault count goes to standard error, the listing to
    // standard output.
    if (!report.Clean()) {
        err << "studiaquiz-bank import: " << report.faults.size() << " difetti trovati\n";
        return kToolFaults;
    }
    out << "Nessun difetto.\n";
    return kToolOk;
}

} // namespace sq
