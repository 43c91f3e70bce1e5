#include "shell/SessionFile.h"

#include "bank/BankError.h"
#include "bank/ParseNumber.h"
#include "bank/TextFields.h"
#include "compose/BuildTest.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/Error.h"
#include "platform/ErrorText.h"
#include "platform/TextFile.h"
#include "state/ModGlobal.h"

#include <algorithm>

namespace sq {

namespace {

// A failure while resuming; its description goes into the message.
class ResumeError : public Error {
public:
    using Error::Error;
};

// The session belongs to another bank: the user is told so, not given a description.
class OtherBankError : public ResumeError {
public:
    OtherBankError() : ResumeError("sessione di un'altra banca dati") {}
};

class SessionReader {
public:
    explicit SessionReader(const std::string& text) {
        ForEachLine(text, [this](std::string_view line) { lines_.push_back(line); });
    }

    std::string_view Line(std::size_t number) const {
        if (number > lines_.size()) {
            throw ResumeError("riga " + std::to_string(number) + " mancante");
        }
        return lines_[number - 1];
    }

private:
    std::vector<std::string_view> lines_;
};

std::int32_t Number(std::string_view text) {
    if (auto value = ParseNumber(text)) {
        return *value;
    }
    throw ResumeError("numero non valido \"" + std::string(text) + "\"");
}

bool Boolean(std::string_view text) {
    if (auto flag = ParseFlag(text)) {
        return *flag;
    }
    throw ResumeError("numero non valido \"" + std::string(text) + "\"");
}

std::string_view Field(const std::vector<std::string_view>& fields, std::size_t index) {
    if (index >= fields.size()) {
        throw ResumeError("campo " + std::to_string(index) + " mancante nelle impostazioni");
    }
    return fields[index];
}

void CheckBank(std::string_view bank) {
    if (bank != g_sFileArea && bank != g_sFileDati) {
        throw OtherBankError();
    }
}

void SetTopic(std::int32_t topic, const std::vector<std::string>& topicEntries) {
    g_nArgomento = topic;
    g_sArgomento = topic >= 0 && static_cast<std::size_t>(topic) < topicEntries.size()
                       ? topicEntries[static_cast<std::size_t>(topic)]
                       : std::string();
}

// The question on screen, counted from 1; 0 (a hand-off file) starts from the first. A
// negative number would point before the test, where the test window cannot start.
std::int32_t SetPosition(std::string_view line) {
    const std::int32_t position = Number(line);
    if (position < 0) {
        throw ResumeError("posizione non valida \"" + std::string(line) + "\"");
    }
    g_nPosizioneRipresa = position - 1;
    g_nEsatteRipresa = 0;
    return position;
}

// The codes line's entries, without the empty one after the last ";".
std::size_t SavedCount(const std::vector<std::string_view>& codes) {
    return !codes.empty() && codes.back().empty() ? codes.size() - 1 : codes.size();
}

// The saved position, as a place in the restored test: a position beyond the saved test cannot
// be one of its questions and is refused; when some saved questions are no longer there, the
// test resumes at the first one kept from the saved position on, and never beyond its end.
void PlacePosition(std::int32_t position, std::size_t savedCount,
                   const std::vector<std::size_t>& entries, const cQuesiti& restored) {
    if (restored.Count() == 0) {
        throw ResumeError{"il test \xE8 vuoto: nessuno dei suoi quesiti si trova nella banca dati"};
    }
    if (static_cast<std::size_t>(position) > savedCount) {
        throw ResumeError{"posizione " + std::to_string(position) + " oltre la fine del test di " +
                          std::to_string(savedCount) + " quesiti"};
    }
    if (position == 0) {
        return;
    }
    std::int32_t before = 0;
    for (std::size_t entry : entries) {
        before += entry < static_cast<std::size_t>(position - 1) ? 1 : 0;
    }
    g_nPosizioneRipresa = std::min(before, restored.Count() - 1);
}

void Rebuild() {
    try {
        BuildTest();
    } catch (const std::exception& e) {
        throw ResumeError(DescribeError(e));
    }
}

// Digit i of the answer lines belongs to the i-th code of the codes line; only the digits of
// the codes found again are given to the restored test.
std::string DigitsOf(std::string_view line, const std::vector<std::size_t>& entries) {
    std::string digits;
    digits.reserve(entries.size());
    for (std::size_t entry : entries) {
        if (entry >= line.size()) {
            throw ResumeError("riga delle risposte piu' corta del test");
        }
        digits.push_back(line[entry]);
    }
    return digits;
}

void RestoreAnswers(cQuesiti& restored, const std::vector<std::size_t>& entries,
                    std::string_view given, std::string_view correct) {
    try {
        restored.SetRisposteDate(DigitsOf(given, entries));
        restored.SetRisposteCorretteFix(DigitsOf(correct, entries));
    } catch (const BankError& e) {
        throw ResumeError(e.what());
    }
}

void Finish(const QuesitiPtr& restored) {
    g_nEsatteRipresa = restored->NumRisposteEsatte();
    g_oQuesiti = restored;
}

void ResumeCurrent(const SessionReader& file, const std::vector<std::string>& topicEntries) {
    const auto settings = SplitFields(file.Line(2), '|');
    CheckBank(Field(settings, 2));
    SetTopic(Number(Field(settings, 1)), topicEntries);
    const std::int32_t position = SetPosition(file.Line(3));
    g_nOrdine = Number(Field(settings, 3));
    g_nNumero = 0;
    g_bDontMixAnswers = Boolean(Field(settings, 5));
    g_bRecordErrors = Boolean(Field(settings, 6));
    g_nOre = 0;
    g_nMinuti = 0;

    auto restored = std::make_shared<cQuesiti>();
    Rebuild();
    const auto codes = SplitFields(file.Line(4), ';');
    std::int32_t wanted = Number(Field(settings, 4));
    if (wanted == 0) {
        wanted = g_oQuesiti->Count();
    }
    std::vector<std::size_t> entries;
    for (std::size_t i = 0; i < codes.size() && i < static_cast<std::size_t>(std::max(wanted, 0));
         ++i) {
        // Empty entries, codes not in the rebuilt test and repeated codes add nothing.
        const auto code = ParseNumber(codes[i]);
        const auto q = code ? g_oQuesiti->ItemByCodice(*code) : nullptr;
        if (q && !restored->ItemByCodice(q->Codice)) {
            restored->AddObject(q);
            entries.push_back(i);
        }
    }
    PlacePosition(position, SavedCount(codes), entries, *restored);
    // Read in file order, so that a missing line is named as the first one missing.
    const std::string_view given = file.Line(5);
    RestoreAnswers(*restored, entries, given, file.Line(6));
    Finish(restored);
}

void ResumeOld(const SessionReader& file, const std::vector<std::string>& topicEntries) {
    CheckBank(file.Line(2));
    SetTopic(Number(file.Line(3)), topicEntries);
    const std::int32_t position = SetPosition(file.Line(4));
    g_nOrdine = 0;
    g_nNumero = 0;
    g_bDontMixAnswers = false;
    g_bRecordErrors = true;
    g_nOre = 0;
    g_nMinuti = 0;

    auto restored = std::make_shared<cQuesiti>();
    Rebuild();
    const auto codes = SplitFields(file.Line(5), ';');
    std::vector<std::size_t> entries;
    // The old layout lists every question of the rebuilt test; a code that is missing or not
    // found ends the load.
    for (std::size_t i = 0; i < static_cast<std::size_t>(g_oQuesiti->Count()); ++i) {
        if (i >= codes.size()) {
            throw ResumeError("elenco dei quesiti incompleto");
        }
        const std::int32_t code = Number(codes[i]);
        const auto q = g_oQuesiti->ItemByCodice(code);
        if (!q || restored->ItemByCodice(code)) {
            throw ResumeError("quesito " + std::to_string(code) + " non trovato");
        }
        restored->AddObject(q);
        entries.push_back(i);
    }
    PlacePosition(position, SavedCount(codes), entries, *restored);
    const std::string_view given = file.Line(6);
    RestoreAnswers(*restored, entries, given, file.Line(7));
    Finish(restored);
}

} // namespace

std::string GetSettingsLine() {
    std::string line = Clock::RegionalDateTime(Clock::Now());
    for (const std::string& field :
         {std::to_string(g_nArgomento), g_sFileArea, std::to_string(g_nOrdine),
          std::to_string(g_nNumero), std::string(FlagText(g_bDontMixAnswers)),
          std::string(FlagText(g_bRecordErrors)), std::to_string(g_nOre), std::to_string(g_nMinuti),
          std::to_string(g_nIDIniziale)}) {
        line += '|';
        line += field;
    }
    return line;
}

bool SaveSessionFile(const std::filesystem::path& path, std::int32_t position) {
    const cQuesiti empty;
    const cQuesiti& test = g_oQuesiti ? *g_oQuesiti : empty;
    std::string codes;
    for (const auto& q : test) {
        codes += std::to_string(q->Codice);
        codes += ';';
    }
    std::string text;
    for (const std::string& line :
         {std::string(kSessionTag), GetSettingsLine(), std::to_string(position), codes,
          test.RisposteDate(), test.RisposteCorrette()}) {
        text += line;
        text += kLineEnd;
    }
    std::string error;
    if (!WriteFileAtomically(path, text, &error)) {
        ShowMessage(
            {"Errore inaspettato nella registrazione della sessione: " + Utf8ToCp1252(error) + ".",
             "Studiaquiz", MessageIcon::Error, MessageButtons::Ok, MessageAnswer::Ok});
        return false;
    }
    return true;
}

ResumeResult ResumeSession(const std::filesystem::path& path,
                           const std::vector<std::string>& topicEntries) {
    std::string text;
    std::string why;
    if (!ReadWholeFile(path, text, &why, kMaxSessionFile)) {
        return {ResumeOutcome::Failed, Utf8ToCp1252(why)};
    }
    const SessionReader file(text);
    try {
        const std::string_view tag = file.Line(1);
        if (tag == kOldSessionTag) {
            ResumeOld(file, topicEntries);
        } else if (tag == kSessionTag) {
            ResumeCurrent(file, topicEntries);
        } else {
            return {ResumeOutcome::NotASession, {}};
        }
    } catch (const OtherBankError&) {
        return {ResumeOutcome::OtherBank, {}};
    } catch (const ResumeError& e) {
        return {ResumeOutcome::Failed, e.what()};
    }
    return {ResumeOutcome::Resumed, {}};
}

MessageRequest ResumeMessage(const ResumeResult& result) {
    switch (result.outcome) {
    case ResumeOutcome::NotASession:
        return {"Il file selezionato non \xE8 una sessione creata con questo programma!",
                "Attenzione!", MessageIcon::Error, MessageButtons::Ok, MessageAnswer::Ok};
    case ResumeOutcome::OtherBank:
        return {"Il file selezionato non \xE8 relativo alla lingua straniera selezionata.",
                "Attenzione!", MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok};
    default:
        return {"Errore inaspettato nel caricamento della sessione: " + result.description + ".",
                "Studiaquiz", MessageIcon::Error, MessageButtons::Ok, MessageAnswer::Ok};
    }
}

} // namespace sq
