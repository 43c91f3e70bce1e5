/*
 * Turns the text of each competition's per-topic grid and archive files into one question bank.
 * ParseGridText collects the correct letters in sequence. ParseArchiveText walks the archive
 * lines: each "kkkk." line opens a question, and "A)" to "E)" markers switch which answer field
 * the following text goes into. Importa lists and sorts the work folder and groups the names by
 * the number before the first '-'. It builds one cDocumento per competition through
 * ImportaConcorso and ImportaArgomento, saves it as crc<n>.txt, and writes the summary lines to
 * crc.con. Faults are collected in faults_ rather than thrown.
 */
#include "import/impConsCal.h"

#include "netutil/NTGlobal.h"
#include "platform/MessageBox.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <system_error>

namespace sq {

namespace {

// The grid holds at most 5000 entries, and the letters A to E allow at most five answers.
constexpr int kMaxGrid = 5000;
constexpr int kMaxAnswers = 5;

// The cleaning every line gets: tabs become blanks, blanks around are removed. Lines without
// a tab need no copy.
std::string_view Clean(std::string_view line, std::string& scratch) {
    if (line.find('\t') != std::string_view::npos) {
        scratch.assign(line);
        std::replace(scratch.begin(), scratch.end(), '\t', ' ');
        // From here on line views scratch, so the returned text is valid only until the same
        // scratch is used again.
        line = scratch;
    }
    const auto first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    // For example, "  ab c " has its first kept character at 2 and its last at 5, so substr(2, 4)
    // gives "ab c".
    return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The number in at least four digits ("0000" format).
std::string Four(int n) {
    char buffer[16];
    // For example, 7 gives "0007" and 12345 gives "12345".
    std::snprintf(buffer, sizeof buffer, "%04d", n);
    return buffer;
}

bool IsNumber(std::string_view text) {
    // Accepts one to nine ASCII digits. An empty text, a sign or ten or more characters fail.
    return !text.empty() && text.size() < 10 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The answer letter a line starts ("A) ..."), 0 when it starts none. A marker alone on its
// line starts an answer whose text follows on the next lines.
int AnswerMarker(std::string_view line, int numRisposte) {
    // For example, "B) testo" and "B)" alone both give 2, while "B)x" and "F) ..." give 0. With
    // numRisposte 3, "D) ..." also gives 0, so that line is read as plain text.
    if (line.size() < 2 || line[0] < 'A' || line[0] > 'E' || line[1] != ')' ||
        (line.size() > 2 && line[2] != ' ')) {
        return 0;
    }
    const int letter = line[0] - 'A' + 1;
    return letter <= numRisposte ? letter : 0;
}

} // namespace

int ParseGridText(std::string_view text, std::vector<std::int32_t>& entries,
                  const FaultSink& fault) {
    // Every call resets all 5000 entries to 0, which means "no letter". k is the next question
    // number expected, starting at 1.
    entries.assign(kMaxGrid, 0);
    int k = 1;
    int number = 0;
    std::string expected = Four(k) + " ";
    std::string scratch;
    ForEachLine(text, [&](std::string_view raw) {
        ++number;
        const std::string_view line = Clean(raw, scratch);
        // Only a line starting with the next expected number ("0001 ", then "0002 ", and so on) is
        // used. Any other line is skipped without a fault, so after a gap nothing further matches
        // and k stops there.
        if (line.empty() || k > kMaxGrid || !NTGlobal::NTIniziaCon(line, expected)) {
            return;
        }
        // Clean has removed trailing blanks, so a line that starts with "kkkk " has at least one
        // more character and the index is in range.
        const char letter = Upper(line[expected.size()]);
        if (letter >= 'A' && letter <= 'E') {
            entries[static_cast<std::size_t>(k - 1)] = letter - 'A' + 1;
        } else if (fault) {
            fault(number, "lettera non valida per il quesito " + std::to_string(k) + ": \"" +
                              std::string(1, line[expected.size()]) + "\"");
        }
        // An invalid letter still advances k and leaves its entry 0, so the later lines stay in
        // step.
        ++k;
        expected = Four(k) + " ";
    });
    // k is one past the last question matched in sequence: a grid of 1000 lines gives 1001, and an
    // empty text gives 1.
    return k;
}

ArchiveResult ParseArchiveText(std::string_view text, cDocumento& doc, const ArgomentoPtr& topic,
                               const std::vector<std::int32_t>& grid, std::int32_t& nextCodice,
                               bool withSummary, const FaultSink& fault) {
    ArchiveResult result;
    // The count is clamped to 1..5 so that the markers and the fields array stay in range.
    const int numRisposte = std::clamp(doc.NumRisposte(), 1, kMaxAnswers);
    std::string scratch;
    int number = 0;
    bool started = false;
    bool stop = false;
    int id = 0; // official number of the question being read, 0 before the first
    QuesitoPtr question;
    std::array<std::string, kMaxAnswers + 1> fields; // 0 the question, 1..5 the answers
    std::size_t field = 0;
    int answers = 0;
    // The header expected for the next question, starting with "0001.".
    std::string nextQuestion = Four(1) + ".";
    std::array<std::string, 3> summaryLines; // lines 4 to 6

    // Any report ends the parse: stop makes every later line be ignored, and result.ok becomes
    // false.
    auto report = [&](std::string reason) {
        if (fault) {
            fault(number, std::move(reason));
        }
        result.ok = false;
        stop = true;
    };
    // Moves the gathered texts into the current question. Empty answer fields are not set, and
    // fields is cleared for the next question.
    auto flush = [&] {
        if (!question) {
            return;
        }
        question->Descrizione = std::move(fields[0]);
        for (int i = 1; i <= kMaxAnswers; ++i) {
            auto& answer = fields[static_cast<std::size_t>(i)];
            if (!answer.empty()) {
                question->SetRisposta(i, std::move(answer));
            }
        }
        fields = {};
    };

    ForEachLine(text, [&](std::string_view raw) {
        if (stop) {
            return;
        }
        ++number;
        if (number <= 3) {
            return;
        }
        if (withSummary && number <= 6) {
            summaryLines[static_cast<std::size_t>(number - 4)].assign(Clean(raw, scratch));
            return;
        }
        const std::string_view line = Clean(raw, scratch);
        // Blank lines and the repeated page-header lines are skipped wherever they appear.
        if (line.empty() || line == "CONSIGLIO REGIONALE DELLA CALABRIA" ||
            NTGlobal::NTIniziaCon(line, "CODICE CONCORSO: ")) {
            return;
        }
        // Everything up to and including the first line that is exactly "competente." is preamble.
        if (!started) {
            started = line == "competente.";
            return;
        }
        std::string_view pending = line;
        if (const int letter = AnswerMarker(line, numRisposte); letter > 0) {
            if (!question) {
                report("risposta " + std::string(1, line[0]) + ") prima del primo quesito");
                return;
            }
            // Letters must come in order. For example, a "C)" right after "A)" reports that B was
            // expected.
            if (letter != answers + 1) {
                report("risposta " + std::string(1, line[0]) + ") fuori ordine nel quesito " +
                       std::to_string(id) + " (attesa " +
                       std::string(1, static_cast<char>('A' + answers)) + ")");
                return;
            }
            answers = letter;
            field = static_cast<std::size_t>(letter);
            const auto blank = line.find(' ');
            // A marker standing alone, as in "A)", leaves nothing pending, and the text on the
            // next lines is appended to that field.
            pending =
                blank == std::string_view::npos ? std::string_view{} : Trim(line.substr(blank + 1));
        }
        // For example, "0012. Testo" and "0012." both open question 12, but "0012.5" does not. A
        // number other than the next expected one is treated as text of the current field.
        if (line.compare(0, nextQuestion.size(), nextQuestion) == 0 &&
            (line.size() == nextQuestion.size() || line[nextQuestion.size()] == ' ')) {
            // A new question must not arrive before all numRisposte answers of the previous one.
            // The first question has no previous one to check.
            if (question && answers < numRisposte) {
                report("quesito " + std::to_string(id + 1) +
                       " iniziato prima di tutte le risposte del quesito " + std::to_string(id));
                return;
            }
            flush();
            ++id;
            question = doc.Quesiti()->Add(nextCodice++);
            question->SetArgomento(topic);
            question->IDGazzetta = id;
            question->RispostaCorretta =
                id <= static_cast<int>(grid.size()) ? grid[static_cast<std::size_t>(id - 1)] : 0;
            question->Difficolta = 0;
            if (question->RispostaCorretta == 0 && fault) {
                fault(number,
                      "nessuna risposta nella griglia per il quesito " + std::to_string(id));
            }
            field = 0;
            answers = 0;
            ++result.questions;
            nextQuestion = Four(id + 1) + ".";
            // The text after the first '.' starts the question text.
            pending = Trim(line.substr(line.find('.') + 1));
        }
        if (!pending.empty()) {
            if (!question) {
                report("testo prima del primo quesito: \"" + std::string(pending) + "\"");
                return;
            }
            std::string& target = fields[field];
            if (!target.empty()) {
                target += ' ';
            }
            // Continuation lines are joined to the current field with one blank. That field is the
            // question text (0) until a marker switches it.
            target += pending;
        }
    });
    // The end-of-text checks run only when no report has already stopped the parse. number is
    // advanced so that the fault points just past the last line.
    if (!stop) {
        ++number;
        if (!started) {
            report("inizio dei quesiti (riga \"competente.\") non trovato");
        } else if (question && answers < numRisposte) {
            report("il quesito " + std::to_string(id) + " non ha tutte le risposte");
        }
    }
    // This also runs after a stop, so a question read only in part keeps its text even when ok is
    // false.
    flush();
    if (withSummary) {
        // The title takes one to three lines before the topic's "BANCA-DATI" line.
        result.summary = summaryLines[0];
        if (!NTGlobal::NTIniziaCon(summaryLines[1], "BANCA-DATI")) {
            result.summary += " " + summaryLines[1];
            if (!NTGlobal::NTIniziaCon(summaryLines[2], "BANCA-DATI")) {
                result.summary += " " + summaryLines[2];
            }
        }
    }
    return result;
}

impConsCal::impConsCal() : impConsCal(NTGlobal::BuildWorkPath("conscal")) {}

impConsCal::impConsCal(std::filesystem::path workFolder) : workFolder_(std::move(workFolder)) {}

void impConsCal::Fault(const std::filesystem::path& file, int line, std::string reason) {
    faults_.push_back({file, line, std::move(reason)});
}

bool impConsCal::ReadInput(const std::filesystem::path& file, std::string& text) {
    if (!ReadWholeFile(file, text)) {
        Fault(file, 0, "impossibile leggere il file");
        // readFailed_ tells Importa to stop everything. An order fault, by contrast, only skips
        // the competition.
        readFailed_ = true;
        return false;
    }
    return true;
}

bool impConsCal::ImportaArgomento(cDocumento& doc, const std::filesystem::path& archive,
                                  const std::filesystem::path& grid, const std::string& topic,
                                  const std::string& numero, cSimpleTextFile* summary) {
    std::string text;
    if (!ReadInput(grid, text)) {
        return false;
    }
    std::vector<std::int32_t> entries;
    const int k = ParseGridText(
        text, entries, [&](int line, std::string reason) { Fault(grid, line, std::move(reason)); });
    // A wrong count only warns. The import goes on with whatever grid entries were read.
    if (k != 1001 && k != 1501) {
        Fault(grid, 0,
              "la griglia ha " + std::to_string(k - 1) +
                  " risposte in sequenza (attese 1000 o 1500)");
        ShowMessage({"risp.tot.count.error: " + std::to_string(k), "Studiaquiz", MessageIcon::None,
                     MessageButtons::Ok, MessageAnswer::Ok});
    }
    if (!ReadInput(archive, text)) {
        return false;
    }
    // The topic is added before its archive is parsed. If the parse fails, ImportaConcorso
    // discards the whole document.
    const ArgomentoPtr argomento = doc.Argomenti()->Add(topic);
    const ArchiveResult result = ParseArchiveText(
        text, doc, argomento, entries, nextCodice_, summary != nullptr,
        [&](int line, std::string reason) { Fault(archive, line, std::move(reason)); });
    // The summary line is written even when the result is not ok. ImportaConcorso removes it again
    // if the competition stops.
    if (summary) {
        summary->LWrite(numero + ";" + result.summary);
    }
    // current_ is set only while Importa is running this competition, so direct calls record no
    // topics.
    if (current_) {
        current_->topics.push_back({topic, result.questions, k - 1});
    }
    return result.ok;
}

std::unique_ptr<cDocumento> impConsCal::ImportaConcorso(const std::filesystem::path& folder,
                                                        const std::string& numero,
                                                        cSimpleTextFile* summary) {
    auto doc = std::make_unique<cDocumento>();
    doc->SetNumRisposte(3);
    // Codes restart at 1 for each competition, so they are unique only within one bank.
    nextCodice_ = 1;
    // The line count is remembered so that a stopped competition's summary lines can be rolled
    // back.
    const std::int32_t summaryLines = summary ? summary->LinesCount() : 0;
    bool first = true;
    for (const auto& t : kConsCalTopics) {
        // Topics are read in kConsCalTopics order, and the first failure skips the rest. Only the
        // first topic's archive supplies the summary title.
        if (!ImportaArgomento(*doc, folder / (numero + t.archivio), folder / (numero + t.griglia),
                              t.nome, numero, first ? summary : nullptr)) {
            // Nothing of a competition that stopped is kept, not even its summary line.
            while (summary && summary->LinesCount() > summaryLines) {
                // Lines are removed from the end until the count is back to what it was before
                // this competition.
                summary->RemoveLine(summary->LinesCount());
            }
            return nullptr;
        }
        first = false;
    }
    return doc;
}

bool impConsCal::Importa() {
    faults_.clear();
    concorsi_.clear();
    readFailed_ = false;
    cSimpleTextFile summary;

    std::vector<std::string> names;
    std::error_code ec;
    // The error_code form does not throw. An error ends the loop and is checked just below.
    for (std::filesystem::directory_iterator it(workFolder_, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (NTGlobal::NTFinisceCon(name, ".pdf.txt")) {
            names.push_back(name);
        }
    }
    if (ec) {
        Fault(workFolder_, 0, "impossibile leggere la cartella: " + ec.message());
        return false;
    }
    // Sorted, so that the files of one competition come one after the other.
    std::sort(names.begin(), names.end());

    bool completed = true;
    std::string last;
    for (const auto& name : names) {
        // The number is the text before the first '-': "12-Griglia_Attitudinali.pdf.txt" gives
        // "12". A name without '-' yields the whole name, which fails IsNumber. After sorting, the
        // names sharing a number are adjacent, so repeats are skipped.
        const std::string numero = name.substr(0, name.find('-'));
        if (numero == last) {
            continue;
        }
        last = numero;
        if (!IsNumber(numero)) {
            Fault(workFolder_ / name, 0, "numero di concorso non valido: \"" + numero + "\"");
            completed = false;
            break;
        }
        if (onConcorso) {
            onConcorso(numero);
        }
        concorsi_.push_back({numero, {}, {}});
        // current_ points into concorsi_. No push_back happens while it is set, and it is reset
        // right after the import.
        current_ = &concorsi_.back();
        std::unique_ptr<cDocumento> doc = ImportaConcorso(workFolder_, numero, &summary);
        current_ = nullptr;
        // A read failure stops the whole run. A null document without a read failure is an order
        // fault: the run moves on to the next competition, and this one's bankText stays empty.
        if (readFailed_) {
            completed = false;
            break;
        }
        if (!doc) {
            continue;
        }
        const auto bank = workFolder_ / ("crc" + numero + ".txt");
        if (!doc->SaveToFile(bank)) {
            Fault(bank, 0, "impossibile scrivere la banca");
            completed = false;
            break;
        }
        concorsi_.back().bankText = bank;
    }
    // crc.con is written even after a stop, holding the summary lines of the competitions kept so
    // far.
    if (!summary.SaveToFile(workFolder_ / "crc.con")) {
        Fault(workFolder_ / "crc.con", 0, summary.LastError());
        completed = false;
    }
    return completed;
}

} // namespace sq
