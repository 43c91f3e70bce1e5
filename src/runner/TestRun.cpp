#include "runner/TestRun.h"

#include "bank/cQuesiti.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/ErrorText.h"
#include "stats/AnswerLog.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace sq {

TestRun::TestRun(std::shared_ptr<cQuesiti> quesiti, std::shared_ptr<cRecordBase> records)
    : quesiti_(std::move(quesiti)), records_(std::move(records)) {}

int TestRun::Count() const {
    return quesiti_ ? quesiti_->Count() : 0;
}

const QuesitoPtr& TestRun::Current() const {
    return quesiti_->Item(nPosizione_);
}

bool TestRun::ProssimoQuesito(bool nonContare) {
    const int count = Count();
    while (count > 0) {
        if (nPosizione_ >= count) {
            int k = 0;
            for (int j = 1; j <= count; ++j) {
                if (quesiti_->Item(j)->RispostaData == 0) {
                    k = j;
                    break;
                }
            }
            if (k == 0) {
                return false;
            }
            AggiornaPunteggio(nPosizione_ + 1);
            nPosizione_ = k - 1;
        }
        ++nPosizione_;
        const QuesitoPtr& q = quesiti_->Item(nPosizione_);
        if (q->RispostaData == 0) {
            mostrato_ = ReadStats(q->Codice);
            if (!nonContare) {
                cRecordSpec viewed = mostrato_;
                AddOneSaturating(viewed.nVisualizzate);
                WriteStats(q->Codice, viewed);
            }
            AggiornaPunteggio(nPosizione_);
            return true;
        }
    }
    return false;
}

bool TestRun::Riprendi(int posizione, int esatte) {
    nPosizione_ = posizione;
    nEsatteTest_ = esatte;
    return ProssimoQuesito(true);
}

bool TestRun::Rispondi(int i) {
    const QuesitoPtr q = Current();
    q->RispostaData = i + 1;
    const bool right = q->RispostaData == q->RispostaCorretta;
    AppendLogLine("DOM:" + Clock::RegionalDateTime(Clock::Now()) + "|" + std::to_string(q->Codice) +
                  "|" + (right ? "1" : "0"));
    if (right) {
        ++nEsatteTest_;
    }
    cRecordSpec record = ReadStats(q->Codice);
    if (right) {
        AddOneSaturating(record.nEsatte);
    } else {
        // Every wrong answer marks the question, whatever the user chose to record.
        record.bnUltimoEsito = cRecordSpec::kMarcataErrata;
        AddOneSaturating(record.nSbagliate);
    }
    WriteStats(q->Codice, record);
    return right;
}

bool TestRun::Contrassegnata(const cQuesito& q) {
    return ReadStats(q.Codice).bnUltimoEsito == cRecordSpec::kMarcataErrata;
}

void TestRun::ToggleMark() {
    const QuesitoPtr& q = Current();
    cRecordSpec record = ReadStats(q->Codice);
    record.bnUltimoEsito = record.bnUltimoEsito == cRecordSpec::kMarcataErrata
                               ? cRecordSpec::kMarcaTolta
                               : cRecordSpec::kMarcataErrata;
    WriteStats(q->Codice, record);
}

void TestRun::AggiornaPunteggio(int posizione) {
    nQuesitiPassati_ = std::max(nQuesitiPassati_, posizione - 1);
}

std::string TestRun::ScoreLine() const {
    std::string line = "Risposte esatte: " + std::to_string(nEsatteTest_) + " su " +
                       std::to_string(nQuesitiPassati_);
    if (nQuesitiPassati_ > 0) {
        line += "  (" + std::to_string(nEsatteTest_ * 100 / nQuesitiPassati_) + "%)";
    }
    return line;
}

std::string TestRun::CompletionText() const {
    const int count = Count();
    const int percent = count > 0 ? nEsatteTest_ * 100 / count : 0;
    return "  TEST COMPLETATO!\r\n\r\nSono stati indovinati " + std::to_string(nEsatteTest_) +
           " quesiti, pari al " + std::to_string(percent) + "% delle " + std::to_string(count) +
           " domande totali.";
}

std::string TestRun::TakeStatsFailure() {
    return std::exchange(statsFailure_, {});
}

cRecordSpec TestRun::ReadStats(std::int32_t codice) {
    try {
        if (records_) {
            return records_->ReadRecord(codice);
        }
    } catch (const std::exception& e) {
        NoteStatsFailure("leggere", e);
    }
    return {};
}

void TestRun::WriteStats(std::int32_t codice, const cRecordSpec& record) {
    try {
        if (records_) {
            records_->WriteRecord(codice, record);
        }
    } catch (const std::exception& e) {
        NoteStatsFailure("registrare", e);
    }
}

void TestRun::NoteStatsFailure(const char* what, const std::exception& e) {
    // A file that fails once fails on every question: the user is told once.
    if (!statsFailureNoted_) {
        statsFailureNoted_ = true;
        statsFailure_ = std::string("Impossibile ") + what +
                        " le statistiche dei quesiti: " + DescribeError(e) + ".";
    }
}

void CountDown::Tick() {
    if (--nSecondiResidui_ < 0) {
        nSecondiResidui_ = 59;
        if (--nMinutiResidui_ < 0) {
            nMinutiResidui_ = 59;
            --nOreResidue_;
        }
    }
}

std::string CountDown::Text() const {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", nOreResidue_, nMinutiResidui_,
                  nSecondiResidui_);
    return text;
}

} // namespace sq
