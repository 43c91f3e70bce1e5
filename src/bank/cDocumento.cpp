#include "bank/cDocumento.h"

#include "bank/BankError.h"
#include "bank/BankFingerprint.h"
#include "bank/BankStorage.h"
#include "bank/ModEncoding.h"
#include "bank/ParseNumber.h"
#include "platform/MessageBox.h"
#include "platform/Places.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>
#include <stdexcept>
#include <unistd.h>
#include <utility>

namespace sq {

namespace {

bool IsKnownTag(std::string_view tag) {
    static constexpr std::string_view kTags[] = {
        "AM:", "NR:", "QI:", "QD:", "NO:", "LE:", "HI:", "IM:", "R1:", "R2:", "R3:", "R4:", "R5:"};
    for (auto known : kTags) {
        if (tag == known) {
            return true;
        }
    }
    return false;
}

std::string UpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 32);
        }
    }
    return out;
}

// Reads one bank text, reporting to `faults` when asked.
class BankReader {
public:
    // The questions go into `questions`, side by side.
    BankReader(cDocumento& doc, std::vector<cQuesito>& questions, BankFaults* faults)
        : doc_(doc), questions_(questions), faults_(faults) {}

    void TakeTextHashes() { hasher_ = std::make_unique<LoadTextHasher>(questions_); }

    void Line(std::string_view line) {
        ++lineNumber_;
        if (line.size() > kMaxBankLine) {
            Fault(BankFaultKind::LineTooLong, std::to_string(line.size()) + " byte");
            return;
        }
        if (faults_ && line.find('\r') != std::string_view::npos) {
            Fault(BankFaultKind::BareCarriageReturn);
        }
        if (line.size() < 3) {
            Fault(BankFaultKind::EmptyLine);
            return;
        }
        const std::string_view tag = line.substr(0, 3);
        const std::string_view value = line.substr(3);
        if (tag[2] != ':') {
            Unknown(tag);
        } else if (tag == "AM:") {
            Topic(value);
        } else if (tag == "NR:") {
            AnswerCount(value);
        } else if (tag == "QI:") {
            Question(value);
        } else if (tag[0] == 'R' && tag[1] >= '1' && tag[1] <= '5') {
            const int slot = tag[1] - '0';
            if (Field(value,
                      [slot](cQuesito& q, BankText v) { q.SetRisposta(slot, std::move(v)); })) {
                Hash(slot, value);
            }
        } else if (tag == "QD:") {
            if (Field(value, [](cQuesito& q, BankText v) { q.Descrizione = std::move(v); })) {
                Hash(0, value);
            }
        } else if (tag == "NO:") {
            Field(value, [](cQuesito& q, BankText v) { q.Note = std::move(v); });
        } else if (tag == "LE:") {
            Field(value, [](cQuesito& q, BankText v) { q.Brano = std::move(v); });
        } else if (tag == "HI:") {
            Field(value, [](cQuesito& q, BankText v) { q.Hint = std::move(v); });
        } else if (tag == "IM:") {
            Field(value, [](cQuesito& q, BankText v) { q.Immagine = std::move(v); });
        } else {
            Unknown(tag);
        }
    }

    // Every question read: the last text hashes are handed over.
    void EndOfText() {
        if (hasher_) {
            hasher_->Finish();
        }
    }

    // What only the whole file tells: no question at all, and questions the test window
    // cannot show whole (no text, fewer answers than the bank offers).
    void Finish() {
        if (!faults_) {
            return;
        }
        if (questionLines_.empty()) {
            faults_->push_back({0, BankFaultKind::NoQuestions, {}});
        }
        const int wanted = std::min<int>(doc_.NumRisposte(), cQuesito::kMaxRisposte);
        int position = 0;
        for (const auto& q : *doc_.Quesiti()) {
            const int line = questionLines_[static_cast<std::size_t>(position++)];
            if (q->Descrizione.empty()) {
                faults_->push_back({line, BankFaultKind::QuestionWithoutText, {}});
            }
            int answers = 0;
            for (int slot = 1; slot <= wanted; ++slot) {
                answers += q->Risposta(slot).empty() ? 0 : 1;
            }
            if (answers < wanted) {
                faults_->push_back({line, BankFaultKind::TooFewAnswers,
                                    std::to_string(answers) + " di " + std::to_string(wanted)});
            }
        }
    }

private:
    void Fault(BankFaultKind kind, std::string detail = {}) {
        if (faults_) {
            faults_->push_back({lineNumber_, kind, std::move(detail)});
        }
    }

    void Unknown(std::string_view tag) {
        if (faults_) {
            const bool lower = UpperAscii(tag) != tag && IsKnownTag(UpperAscii(tag));
            Fault(lower ? BankFaultKind::LowerCaseTag : BankFaultKind::UnknownTag,
                  std::string(tag));
        }
    }

    void Topic(std::string_view name) {
        const int before = doc_.Argomenti()->Count();
        doc_.Argomenti()->Add(name);
        if (doc_.Argomenti()->Count() == before) {
            Fault(BankFaultKind::DuplicateTopic, std::string(name));
        }
    }

    void AnswerCount(std::string_view value) {
        auto n = ParseNumber(value);
        if (!n) {
            Fault(BankFaultKind::BadNumber, std::string(value));
            return;
        }
        doc_.SetNumRisposte(*n);
        if (*n < 3 || *n > 5) {
            Fault(BankFaultKind::BadAnswerCount, std::string(value));
        }
    }

    void Question(std::string_view value) {
        std::string_view fields[4];
        std::size_t count = 0;
        std::size_t start = 0;
        while (count < 4) {
            const std::size_t comma = value.find(',', start);
            fields[count++] =
                value.substr(start, comma == std::string_view::npos ? comma : comma - start);
            if (comma == std::string_view::npos) {
                break;
            }
            start = comma + 1;
        }
        questions_.emplace_back().Codice = ++counter_;
        if (hasher_) {
            hasher_->Begin(questions_.size() - 1);
        }
        current_ = questions_.size();
        if (faults_) {
            questionLines_.push_back(lineNumber_);
        }
        static constexpr const char* kNames[] = {"numero ufficiale", "argomento", "difficolta'",
                                                 "risposta corretta"};
        for (std::size_t i = 0; i < 4; ++i) {
            if (i >= count) {
                Fault(BankFaultKind::MissingField, kNames[i]);
                continue;
            }
            auto n = ParseNumber(fields[i]);
            if (!n) {
                Fault(BankFaultKind::BadNumber,
                      std::string(kNames[i]) + " \"" + std::string(fields[i]) + "\"");
                continue;
            }
            switch (i) {
            case 0:
                Current().IDGazzetta = *n;
                break;
            case 1:
                if (auto topic = doc_.Argomenti()->SafeItem(*n)) {
                    Current().SetArgomento(std::move(topic));
                } else {
                    Fault(BankFaultKind::NoSuchTopic, std::to_string(*n));
                }
                break;
            case 2:
                Current().Difficolta = *n;
                break;
            default:
                Current().RispostaCorretta = *n;
                break;
            }
        }
    }

    // False when there is no question to give the value to.
    template <typename Setter> bool Field(std::string_view value, Setter set) {
        if (current_ == 0) {
            Fault(BankFaultKind::ValueBeforeQuestion);
            return false;
        }
        if (faults_) {
            // A value cut short (a file that ended mid-write) leaves half a group, which the
            // decoder passes over without a word.
            const auto symbols = value.size() - static_cast<std::size_t>(
                                                    std::count(value.begin(), value.end(), '-'));
            if (symbols % 5 != 0) {
                Fault(BankFaultKind::CutField, std::to_string(symbols) + " simboli");
            } else {
                try {
                    DecodeField(value);
                } catch (const BankError& e) {
                    Fault(BankFaultKind::FieldDoesNotDecode, e.what());
                }
            }
        }
        // The text stays where it is, in the bank's bytes.
        set(Current(), BankText::View(value));
        return true;
    }

    void Hash(int field, std::string_view value) {
        if (hasher_) {
            hasher_->Text(field, value);
        }
    }

    // By position: the collection may still grow, and move its questions.
    cQuesito& Current() { return questions_[current_ - 1]; }

    cDocumento& doc_;
    std::vector<cQuesito>& questions_;
    BankFaults* faults_;
    std::size_t current_ = 0; // 1-based position of the question being read, 0 before any
    // The texts' hashes for the bank's fingerprint, taken while each line is at hand, when
    // asked for.
    std::unique_ptr<LoadTextHasher> hasher_;
    std::int32_t counter_ = 0;
    int lineNumber_ = 0;
    std::vector<int> questionLines_; // the "QI:" line of each question, when faults are asked
};

} // namespace

cDocumento::cDocumento() {
    Clear();
}

void cDocumento::SetNumRisposte(std::int32_t n) {
    numRisposte_ = n;
    quesiti_->SetNumRisposte(n);
}

void cDocumento::Clear() {
    argomenti_ = std::make_shared<cArgomenti>();
    quesiti_ = std::make_shared<cQuesiti>();
    SetNumRisposte(4);
}

void cDocumento::GetRangePerArgomento(const cArgomento& argomento, std::int32_t& primoID,
                                      std::int32_t& ultimoID) const {
    primoID = 0;
    ultimoID = 0;
    for (const auto& q : *quesiti_) {
        if (q->Argomento().get() == &argomento) {
            if (primoID == 0) {
                primoID = q->IDGazzetta;
            }
            ultimoID = q->IDGazzetta;
        } else if (primoID > 0) {
            break;
        }
    }
}

void cDocumento::LoadArgomentiFromText(const std::filesystem::path& nomeFile) {
    argomenti_->Clear();
    const int fd = OpenRegularFile(BankPath(nomeFile.string()));
    if (fd < 0) {
        return;
    }
    // Read by pieces and line by line, since only the first block is wanted; a line beyond
    // the limit is passed over without being kept, as the loader refuses it.
    std::string line;
    bool tooLong = false;
    bool first = true;
    bool done = false;
    // As the whole-file loader splits: CR LF or LF ends a line, and the last line, ended or
    // not, loses a lone CR like the others.
    auto endOfLine = [&] {
        std::string_view text(line);
        if (first && text.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
            text.remove_prefix(kUtf8Bom.size());
        }
        first = false;
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
        }
        if (tooLong || text.size() > kMaxBankLine) {
            // neither a topic nor the end of the block
        } else if (text.substr(0, 3) == "AM:") {
            argomenti_->Add(text.substr(3));
        } else if (argomenti_->Count() > 0) {
            done = true;
        }
        line.clear();
        tooLong = false;
    };
    char buffer[1 << 16];
    while (!done) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (!line.empty() || tooLong) {
                endOfLine();
            }
            break;
        }
        std::string_view piece(buffer, static_cast<std::size_t>(n));
        while (!piece.empty() && !done) {
            const std::size_t newline = piece.find('\n');
            const std::string_view part = piece.substr(0, newline);
            // Room for a byte order mark and a CR beyond the longest line.
            if (!tooLong && line.size() + part.size() <= kMaxBankLine + kUtf8Bom.size() + 1) {
                line.append(part);
            } else {
                tooLong = true;
                line.clear();
            }
            if (newline == std::string_view::npos) {
                break;
            }
            endOfLine();
            piece.remove_prefix(newline + 1);
        }
    }
    ::close(fd);
}

void cDocumento::LoadFromText(const std::filesystem::path& nomeFile, BankFaults* faults,
                              TextHashes hashes) {
    Clear();
    FileBytes bytes;
    if (!bytes.Read(nomeFile)) {
        return;
    }
    Load(std::move(bytes), faults, hashes);
    if (!faults && codifica_ != BankEncoding::Windows1252) {
        ShowMessage({"Il file della banca dati " + nomeFile.filename().string() + " \xE8 in " +
                         BankEncodingName(codifica_) +
                         " e non in Windows-1252: le lettere accentate appariranno sbagliate.",
                     "Attenzione!", MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok});
    }
}

namespace {

// Most of a bank's text is scrambled: the encoding shows in the topic names and in the decoded
// texts, of which the first questions are enough (an Italian bank has accents everywhere).
BankEncoding TextEncoding(const cDocumento& doc) {
    constexpr int kSampleQuestions = 200;
    std::string sample;
    for (const auto& topic : *doc.Argomenti()) {
        sample += topic->Descrizione;
        sample += '\n';
    }
    int taken = 0;
    for (const auto& q : *doc.Quesiti()) {
        if (++taken > kSampleQuestions) {
            break;
        }
        for (const BankText* field :
             {&std::as_const(q->Descrizione), &q->Risposta(1), &q->Risposta(2)}) {
            try {
                sample += DecodeField(*field);
                sample += '\n';
            } catch (const BankError&) {
                // a value that does not decode says nothing of the encoding
            }
        }
    }
    return DetectBankEncoding(sample);
}

// Room for the questions of the whole text, judged from its first megabyte, a little
// generously: room never used is never touched, so it costs no memory, while growing the
// collection beyond it would hold the questions twice for a moment. Counting them all would
// cost another pass over every line.
std::size_t EstimatedQuestions(std::string_view text) {
    constexpr std::size_t kSample = std::size_t{1} << 20;
    const std::string_view sample = text.substr(0, kSample);
    if (sample.empty()) {
        return 0;
    }
    std::size_t count = sample.substr(0, 3) == "QI:" ? 1 : 0;
    for (std::size_t at = sample.find("\nQI:"); at != std::string_view::npos;
         at = sample.find("\nQI:", at + 1)) {
        ++count;
    }
    const double scale = static_cast<double>(text.size()) / static_cast<double>(sample.size());
    return static_cast<std::size_t>(static_cast<double>(count) * scale * 1.1) + 16;
}

} // namespace

void cDocumento::LoadFromBuffer(std::string_view text, BankFaults* faults, TextHashes hashes) {
    Load(FileBytes(text), faults, hashes);
}

void cDocumento::Load(FileBytes bytes, BankFaults* faults, TextHashes hashes) {
    Clear();
    auto storage = std::make_shared<BankStorage>();
    storage->bytes = std::move(bytes);
    std::string_view text = storage->bytes.View();
    const bool bom = text.substr(0, kUtf8Bom.size()) == kUtf8Bom;
    if (bom) {
        text.remove_prefix(kUtf8Bom.size());
    }
    try {
        storage->questions.reserve(EstimatedQuestions(text));
    } catch (const std::bad_alloc&) {
        // Only a guess, and a strange text can mislead it: the collection grows as it must.
    } catch (const std::length_error&) {
    }
    BankReader reader(*this, storage->questions, faults);
    if (hashes == TextHashes::Take) {
        reader.TakeTextHashes();
    }
    ForEachLine(text, [&reader](std::string_view line) { reader.Line(line); });
    reader.EndOfText();
    quesiti_->AdoptStorage(storage);
    reader.Finish();
    codifica_ = bom ? BankEncoding::Utf8Bom : TextEncoding(*this);
    if (faults) {
        if (codifica_ != BankEncoding::Windows1252) {
            faults->push_back({0, BankFaultKind::NotWindows1252, BankEncodingName(codifica_)});
        }
        // Faults of the whole file first, then by line.
        std::stable_sort(faults->begin(), faults->end(),
                         [](const BankFault& a, const BankFault& b) { return a.line < b.line; });
    }
}

bool cDocumento::SaveToFile(const std::filesystem::path& nomeFile) const {
    std::string out;
    auto line = [&out](std::string_view tag, std::string_view value) {
        out.append(tag);
        out.append(value);
        out.append(kLineEnd);
    };
    for (const auto& topic : *argomenti_) {
        line("AM:", topic->Descrizione);
    }
    if (numRisposte_ != 4) {
        line("NR:", std::to_string(numRisposte_));
    }
    for (const auto& q : *quesiti_) {
        if (!q->Argomento()) {
            return false;
        }
        line("QI:", std::to_string(q->IDGazzetta) + "," + std::to_string(q->Argomento()->Codice) +
                        "," + std::to_string(q->Difficolta) + "," +
                        std::to_string(q->RispostaCorretta));
        line("QD:", q->Descrizione);
        if (!q->Note.empty()) {
            line("NO:", q->Note);
        }
        if (!q->Brano.empty()) {
            line("LE:", q->Brano);
        }
        if (!q->Hint.empty()) {
            line("HI:", q->Hint);
        }
        if (!q->Immagine.empty()) {
            line("IM:", q->Immagine);
        }
        for (int slot = 1; slot <= 4; ++slot) {
            line(std::string("R") + static_cast<char>('0' + slot) + ":", q->Risposta(slot));
        }
        // Five-answer banks keep their fifth answers; a fifth answer in any bank is kept too.
        if (numRisposte_ >= 5 || !q->Risposta(5).empty()) {
            line("R5:", q->Risposta(5));
        }
    }
    return WriteFileAtomically(nomeFile, out);
}

} // namespace sq
