/*
 * Implements the command-line tool for the people who prepare question banks. RunBankTool picks a
 * command by its first argument and the exact argument count. Each command reads its banks through
 * ReadBank, which reports its own failures on err, then writes its result to `out` and ends in
 * Finish, which turns a failed write into kToolFaults. encode and decode go through the bank
 * encoding. check, info and diff load the bank into a cDocumento, and diff fingerprints both banks
 * and matches them the way the statistics are carried over.
 */
#include "bank/BankTool.h"

#include "bank/BankEncoding.h"
#include "bank/BankMatch.h"
#include "bank/ModEncoding.h"
#include "bank/cDocumento.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"

#include <array>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>

namespace sq {

namespace {

// Shown on `out` for help, with success, and on err after any command or argument count that
// RunBankTool does not accept.
constexpr const char* kUsage =
    "Uso: studiaquiz-bank COMANDO ...\n"
    "\n"
    "Strumento per chi prepara le banche dati dei quesiti.\n"
    "\n"
    "Comandi (\"-\" come SORGENTE o BANCA legge lo standard input):\n"
    "  encode SORGENTE DESTINAZIONE  codifica una banca in chiaro nel file della banca\n"
    "  decode BANCA                  scrive sullo standard output la banca in chiaro\n"
    "  check BANCA                   elenca le righe che il caricamento salta o non usa\n"
    "  info BANCA                    argomenti, quesiti per difficolta', annullati, totale\n"
    "  import CARTELLA [--out CARTELLA] [--progress]\n"
    "                                dai file PDF ufficiali della cartella, una banca\n"
    "                                controllata per concorso (import --help per i dettagli)\n"
    "  diff VECCHIA NUOVA            quali quesiti della banca vecchia sono quelli della nuova,\n"
    "                                come li abbina il programma per tenere le statistiche\n"
    "  --help                        mostra questo aiuto\n"
    "\n"
    "Codici di uscita: 0 riuscito, 1 file con difetti o illeggibile, 2 uso errato.\n";

// Turns each kind of load fault into the Italian text that check prints.
std::string Describe(BankFaultKind kind) {
    switch (kind) {
    case BankFaultKind::EmptyLine:
        return "riga troppo corta per un'etichetta";
    case BankFaultKind::UnknownTag:
        return "etichetta sconosciuta";
    case BankFaultKind::LowerCaseTag:
        return "etichetta scritta in minuscolo";
    case BankFaultKind::ValueBeforeQuestion:
        return "valore prima del primo \"QI:\"";
    case BankFaultKind::BadNumber:
        return "numero non valido";
    case BankFaultKind::MissingField:
        return "campo mancante";
    case BankFaultKind::NoSuchTopic:
        return "argomento inesistente";
    case BankFaultKind::DuplicateTopic:
        return "argomento gia' dichiarato";
    case BankFaultKind::BadAnswerCount:
        return "numero di risposte fuori da 3..5";
    case BankFaultKind::FieldDoesNotDecode:
        return "campo non decodificabile";
    case BankFaultKind::CutField:
        return "valore codificato troncato (lunghezza non multipla di 5)";
    case BankFaultKind::LineTooLong:
        return "riga troppo lunga (oltre 1 MB), scartata dal caricamento";
    case BankFaultKind::BareCarriageReturn:
        return "fine riga con il solo CR: il programma la legge unita alle seguenti";
    case BankFaultKind::QuestionWithoutText:
        return "quesito senza testo";
    case BankFaultKind::TooFewAnswers:
        return "quesito con meno risposte di quante ne preveda la banca";
    case BankFaultKind::NoQuestions:
        return "nessun quesito nella banca";
    case BankFaultKind::NotWindows1252:
        return "il file non e' testo Windows-1252: le lettere accentate appariranno sbagliate";
    }
    // Reached only for a value that no case names, e.g. one cast from an integer.
    return "difetto";
}

// Standard input for "-", else a regular file; anything else is reported.
bool ReadBank(const std::string& path, std::string& text, std::istream& in, std::ostream& err) {
    std::string why;
    // For "-", the whole stream is read, and only a bad stream counts as a read failure.
    if (path == "-") {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in.bad()) {
            return true;
        }
        why = "errore di lettura";
    } else if (ReadWholeFile(path, text, &why)) {
        return true;
    }
    err << "studiaquiz-bank: impossibile leggere " << path << ": " << why << "\n";
    return false;
}

// Every result ends here: what could not reach the output turns success into failure.
int Finish(int code, std::ostream& out, std::ostream& err) {
    // The flush makes a failed write show in the stream state; such a failure then replaces `code`
    // with kToolFaults, whatever code was passed in.
    out.flush();
    if (!out) {
        err << "studiaquiz-bank: impossibile scrivere sullo standard output\n";
        return kToolFaults;
    }
    return code;
}

// Only warns: encode goes on with the text as it was read.
void WarnEncoding(const std::string& path, std::string_view text, std::ostream& err) {
    const BankEncoding encoding = DetectBankEncoding(text);
    if (encoding != BankEncoding::Windows1252) {
        err << "studiaquiz-bank: attenzione: " << path << " e' in " << BankEncodingName(encoding)
            << " e non in Windows-1252: le lettere accentate appariranno sbagliate\n";
    }
}

int Encode(const std::string& source, const std::string& target, std::istream& in,
           std::ostream& out, std::ostream& err) {
    std::string plain;
    if (!ReadBank(source, plain, in, err)) {
        return kToolFaults;
    }
    WarnEncoding(source, plain, err);
    std::string why;
    // On failure nothing has been written to `out`, so Finish is not needed before returning the
    // fault.
    if (!WriteFileAtomically(target, EncodeBankText(plain), &why)) {
        err << "studiaquiz-bank: impossibile scrivere " << target << ": " << why << "\n";
        return kToolFaults;
    }
    out << "ok\n";
    return Finish(kToolOk, out, err);
}

int Decode(const std::string& path, std::istream& in, std::ostream& out, std::ostream& err) {
    std::string bank;
    if (!ReadBank(path, bank, in, err)) {
        return kToolFaults;
    }
    std::vector<DecodeFault> faults;
    // Decoding goes on past faulty lines: the whole plain text is written first, then each fault
    // goes to err with its line, its reason converted from Windows-1252 to UTF-8; any fault makes
    // the result kToolFaults.
    const std::string plain = DecodeBankText(bank, faults);
    out.write(plain.data(), static_cast<std::streamsize>(plain.size()));
    for (const auto& f : faults) {
        err << path << ":" << f.line << ": " << Cp1252ToUtf8(f.reason) << "\n";
    }
    return Finish(faults.empty() ? kToolOk : kToolFaults, out, err);
}

int Check(const std::string& path, std::istream& in, std::ostream& out, std::ostream& err) {
    std::string bank;
    if (!ReadBank(path, bank, in, err)) {
        return kToolFaults;
    }
    cDocumento doc;
    BankFaults faults;
    // The loader fills `faults`; the listing goes to `out` so that it can be piped, and only the
    // count goes to err.
    doc.LoadFromBuffer(bank, &faults);
    for (const auto& f : faults) {
        out << path;
        // A fault whose line is 0 or less is printed with no line number.
        if (f.line > 0) {
            out << ":" << f.line;
        }
        out << ": " << Describe(f.kind);
        if (!f.detail.empty()) {
            out << " (" << Cp1252ToUtf8(f.detail) << ")";
        }
        out << "\n";
    }
    if (!faults.empty()) {
        err << "studiaquiz-bank: " << faults.size() << " difetti in " << path << "\n";
        return Finish(kToolFaults, out, err);
    }
    // The topic and question counts are printed only when the bank loaded without a fault.
    out << path << ": nessun difetto (" << doc.Argomenti()->Count() << " argomenti, "
        << doc.Quesiti()->Count() << " quesiti)\n";
    return Finish(kToolOk, out, err);
}

// Pads a Windows-1252 text to `width` characters before turning it into UTF-8.
std::string Column(std::string text, std::size_t width) {
    // Cuts and pads by bytes, which are characters in Windows-1252; the UTF-8 conversion comes
    // last because it can lengthen the text. For example, "Argomento" padded to 40 gets 31 spaces.
    if (text.size() > width) {
        text.resize(width);
    }
    text.append(width - text.size(), ' ');
    return Cp1252ToUtf8(text);
}

int Info(const std::string& path, std::istream& in, std::ostream& out, std::ostream& err) {
    std::string bank;
    if (!ReadBank(path, bank, in, err)) {
        return kToolFaults;
    }
    cDocumento doc;
    doc.LoadFromBuffer(bank);

    // Per topic code (0 = no topic): easy, medium, hard, annulled, other difficulty.
    std::map<int, std::array<int, 5>> counts;
    // Every declared topic gets a row, even one with no questions.
    for (const auto& topic : *doc.Argomenti()) {
        counts[topic->Codice] = {};
    }
    for (const auto& q : *doc.Quesiti()) {
        const int topic = q->Argomento() ? q->Argomento()->Codice : 0;
        // Difficulty 1 to 3 goes to columns 0 to 2, the annulled value to 3 and anything else to
        // 4; for example, difficulty 2 counts as medium in column 1.
        const int column = q->Difficolta >= 1 && q->Difficolta <= 3 ? q->Difficolta - 1
                           : q->Difficolta == cQuesito::kAnnullato  ? 3
                                                                    : 4;
        ++counts[topic][static_cast<std::size_t>(column)];
    }
    // The "Altri" column is printed only when some question has another difficulty.
    const bool anyOther = [&] {
        for (const auto& [topic, c] : counts) {
            if (c[4] > 0) {
                return true;
            }
        }
        return false;
    }();

    std::ostringstream table;
    auto row = [&](const std::string& code, const std::string& name, const std::array<int, 5>& c) {
        table << std::setw(3) << code << "  " << Column(name, 40);
        int total = 0;
        // The row total adds only the columns shown; without "Altri", column 4 is zero everywhere,
        // so the totals still agree.
        for (std::size_t i = 0; i < (anyOther ? 5u : 4u); ++i) {
            table << std::setw(10) << c[i];
            total += c[i];
        }
        table << std::setw(10) << total << "\n";
    };
    table << "Banca: " << path << "\n";
    table << "Risposte per quesito: " << doc.NumRisposte() << "\n\n";
    table << "  N  " << Column("Argomento", 40) << std::setw(10) << "Facili" << std::setw(10)
          << "Medi" << std::setw(10) << "Difficili" << std::setw(10) << "Annullati";
    if (anyOther) {
        table << std::setw(10) << "Altri";
    }
    table << std::setw(10) << "Totale"
          << "\n";
    // std::map orders rows by topic code, so key 0 would come first; the loop skips it, and the
    // row without a topic is printed after the named topics, just before the grand total.
    std::array<int, 5> sum{};
    for (const auto& [code, c] : counts) {
        if (code == 0) {
            continue;
        }
        row(std::to_string(code), doc.Argomenti()->Item(code)->Descrizione, c);
        for (std::size_t i = 0; i < 5; ++i) {
            sum[i] += c[i];
        }
    }
    if (auto it = counts.find(0); it != counts.end()) {
        row("-", "(senza argomento)", it->second);
        for (std::size_t i = 0; i < 5; ++i) {
            sum[i] += it->second[i];
        }
    }
    row("", "Totale", sum);
    // The table is built in a string stream and written in one go, so Finish sees any failure of
    // that write.
    out << table.str();
    return Finish(kToolOk, out, err);
}

// The matching that carries a candidate's statistics over to a changed bank, for the people
// who prepare the bank: only what moves, changes, comes or goes is listed.
int Diff(const std::string& oldPath, const std::string& newPath, std::istream& in,
         std::ostream& out, std::ostream& err) {
    std::string oldText;
    std::string newText;
    if (!ReadBank(oldPath, oldText, in, err) || !ReadBank(newPath, newText, in, err)) {
        return kToolFaults;
    }
    cDocumento oldBank;
    cDocumento newBank;
    oldBank.LoadFromBuffer(oldText);
    newBank.LoadFromBuffer(newText);
    // Both banks are fingerprinted and matched just as for the statistics, so the listing shows
    // the pairing the program itself would use.
    const BankSignature before = FingerprintBank(*oldBank.Quesiti());
    const BankSignature after = FingerprintBank(*newBank.Quesiti());
    const BankMatch match = MatchBanks(before, after);

    // Inverts newCodeOf: for each new question, the 1-based old code paired with it, or 0 when it
    // is new. For example, newCodeOf {3, 0, 1} gives {3, 0, 1}: old 1 went to new 3 and old 3 to
    // new 1.
    std::vector<std::int32_t> oldCodeOf(after.questions.size(), 0);
    for (std::size_t i = 0; i < match.newCodeOf.size(); ++i) {
        if (match.newCodeOf[i] > 0) {
            oldCodeOf[static_cast<std::size_t>(match.newCodeOf[i] - 1)] =
                static_cast<std::int32_t>(i) + 1;
        }
    }
    // Code 0 prints as "-": there is no question on that side.
    auto code = [](std::int32_t c) { return c > 0 ? std::to_string(c) : std::string("-"); };
    std::ostringstream rows;
    auto row = [&](std::int32_t oldCode, std::int32_t newCode, std::int32_t number,
                   const char* what) {
        rows << std::setw(10) << code(oldCode) << std::setw(10) << code(newCode) << std::setw(10)
             << number << "  " << what << "\n";
    };
    int moved = 0;
    // Rows follow the new codes; a question that kept both its code and its text gets no row, only
    // its share of the totals.
    for (std::size_t j = 0; j < after.questions.size(); ++j) {
        const auto newCode = static_cast<std::int32_t>(j) + 1;
        const std::int32_t oldCode = oldCodeOf[j];
        const std::int32_t number = after.questions[j].officialNumber;
        if (oldCode == 0) {
            row(0, newCode, number, "nuovo");
            continue;
        }
        // The kind is indexed by the old code, since MatchBanks records it per old question.
        const bool corrected =
            match.kindOf[static_cast<std::size_t>(oldCode - 1)] == MatchKind::SameNumber;
        if (oldCode != newCode) {
            // Moved questions include those whose text was also corrected, so "spostati" overlaps
            // the "testo corretto" count.
            ++moved;
            row(oldCode, newCode, number, corrected ? "testo corretto e spostato" : "spostato");
        } else if (corrected) {
            row(oldCode, newCode, number, "testo corretto");
        }
    }
    // Dropped questions come last, in old code order, each with its old official number.
    for (std::size_t i = 0; i < match.newCodeOf.size(); ++i) {
        if (match.newCodeOf[i] == 0) {
            row(static_cast<std::int32_t>(i) + 1, 0, before.questions[i].officialNumber, "tolto");
        }
    }

    out << "Banca vecchia: " << oldPath << " (" << before.questions.size() << " quesiti)\n";
    out << "Banca nuova: " << newPath << " (" << after.questions.size() << " quesiti)\n\n";
    // The column headings are printed only when some row was produced.
    if (!rows.str().empty()) {
        out << std::setw(10) << "vecchio" << std::setw(10) << "nuovo" << std::setw(10) << "n.uff."
            << "  esito\n"
            << rows.str() << "\n";
    }
    out << "Stesso testo: " << match.sameText << "; testo corretto: " << match.sameNumber
        << "; spostati: " << moved << "; nuovi: " << match.Added() << "; tolti: " << match.dropped
        << "\n";
    return Finish(kToolOk, out, err);
}

} // namespace

// Any "-" argument then reads the process's standard input.
int RunBankTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunBankTool(args, std::cin, out, err);
}

int RunBankTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err) {
    // Help is recognized only as the first argument; anything after it is ignored.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        out << kUsage;
        return Finish(kToolOk, out, err);
    }
    const std::string command = args.empty() ? "" : args[0];
    // A command is accepted only with its exact argument count: for example, "decode a b" falls
    // through to the usage error.
    if (command == "encode" && args.size() == 3) {
        return Encode(args[1], args[2], in, out, err);
    }
    if (command == "decode" && args.size() == 2) {
        return Decode(args[1], in, out, err);
    }
    if (command == "check" && args.size() == 2) {
        return Check(args[1], in, out, err);
    }
    if (command == "info" && args.size() == 2) {
        return Info(args[1], in, out, err);
    }
    if (command == "diff" && args.size() == 3) {
        return Diff(args[1], args[2], in, out, err);
    }
    if (command.empty()) {
        err << "studiaquiz-bank: manca il comando\n\n" << kUsage;
    } else {
        err << "studiaquiz-bank: comando o argomenti non validi: " << command << "\n\n" << kUsage;
    }
    // The usage error goes to err without Finish, since nothing was written to `out`.
    return kToolUsage;
}

} // namespace sq
