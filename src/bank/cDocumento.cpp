#include "bank/cDocumento.h"

#include "bank/BankError.h"
#include "bank/ModEncoding.h"
#include "bank/ParseNumber.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"

#include <fstream>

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
    BankReader(cDocumento& doc, BankFaults* faults) : doc_(doc), faults_(faults) {}

    void Line(std::string_view line) {
        ++lineNumber_;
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
            Field(value, [slot = tag[1] - '0'](cQuesito& q, std::string v) {
                q.SetRisposta(slot, std::move(v));
            });
        } else if (tag == "QD:") {
            Field(value, [](cQuesito& q, std::string v) { q.Descrizione = std::move(v); });
        } else if (tag == "NO:") {
            Field(value, [](cQuesito& q, std::string v) { q.Note = std::move(v); });
        } else if (tag == "LE:") {
            Field(value, [](cQuesito& q, std::string v) { q.Brano = std::move(v); });
        } else if (tag == "HI:") {
            Field(value, [](cQuesito& q, std::string v) { q.Hint = std::move(v); });
        } else if (tag == "IM:") {
            Field(value, [](cQuesito& q, std::string v) { q.Immagine = std::move(v); });
        } else {
            Unknown(tag);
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
        current_ = doc_.Quesiti()->Add(++counter_).get();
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
                current_->IDGazzetta = *n;
                break;
            case 1:
                if (auto topic = doc_.Argomenti()->SafeItem(*n)) {
                    current_->SetArgomento(std::move(topic));
                } else {
                    Fault(BankFaultKind::NoSuchTopic, std::to_string(*n));
                }
                break;
            case 2:
                current_->Difficolta = *n;
                break;
            default:
                current_->RispostaCorretta = *n;
                break;
            }
        }
    }

    template <typename Setter> void Field(std::string_view value, Setter set) {
        if (!current_) {
            Fault(BankFaultKind::ValueBeforeQuestion);
            return;
        }
        if (faults_) {
            try {
                DecodeField(value);
            } catch (const BankError& e) {
                Fault(BankFaultKind::FieldDoesNotDecode, e.what());
            }
        }
        set(*current_, std::string(value));
    }

    cDocumento& doc_;
    BankFaults* faults_;
    cQuesito* current_ = nullptr;
    std::int32_t counter_ = 0;
    int lineNumber_ = 0;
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
    std::ifstream in(ProgramFolder() / nomeFile, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.compare(0, 3, "AM:") == 0) {
            argomenti_->Add(std::string_view(line).substr(3));
        } else if (argomenti_->Count() > 0) {
            break;
        }
    }
}

void cDocumento::LoadFromText(const std::filesystem::path& nomeFile, BankFaults* faults) {
    Clear();
    std::string text;
    if (!ReadWholeFile(nomeFile, text)) {
        return;
    }
    LoadFromBuffer(text, faults);
}

void cDocumento::LoadFromBuffer(std::string_view text, BankFaults* faults) {
    Clear();
    // No reservation ahead: counting the questions first costs another memchr per line, as
    // much as splitting the text, while growing the collection costs little.
    BankReader reader(*this, faults);
    ForEachLine(text, [&reader](std::string_view line) { reader.Line(line); });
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
