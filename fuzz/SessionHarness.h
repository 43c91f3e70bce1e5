// What fuzz_session_file and fuzz_settings_line share: a program folder in memory holding a
// small bank and its statistics file, the trainer's globals as the setup window leaves them,
// and the properties that every resume must keep.
//
// The bank: 12 questions, codes 1..7 in topic "Uno" and 8..12 in "Due", codes 4 and 10
// annulled; the statistics mark codes 2, 5 and 9 as answered wrongly, so that the orders
// built from the statistics give a non-empty test. The exam composition is set as the setup
// window sets it, so that an exam simulation draws questions.
#pragma once

#include "FuzzCheck.h"
#include "bank/ModEncoding.h"
#include "bank/ParseNumber.h"
#include "bank/cDocumento.h"
#include "bank/cQuesiti.h"
#include "compose/BuildTest.h"
#include "compose/ExamComposition.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/Random.h"
#include "shell/SessionFile.h"
#include "state/ModGlobal.h"
#include "stats/cRecordBase.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace sqfuzz {

inline const std::vector<std::string> kTopicEntries{"TUTTI GLI ARGOMENTI", "Uno", "Due"};
inline constexpr std::int32_t kQuestions = 12;
inline const sq::Clock::TimePoint kNow = sq::Clock::TimePoint{} + std::chrono::seconds(1765584000);

struct Harness {
    std::filesystem::path folder;                    // the program folder, removed at exit
    std::filesystem::path session;                   // where each input is written
    std::filesystem::path resaved;                   // where a resumed test is saved again
    std::map<std::int32_t, std::string> correctText; // code -> stored text of its right answer

    ~Harness() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

inline void WriteBankAndStatistics(const std::filesystem::path& folder) {
    std::string plain = "AM:Uno\r\nAM:Due\r\n";
    for (int code = 1; code <= kQuestions; ++code) {
        const std::string id = std::to_string(100 + code);
        const int topic = code <= 7 ? 1 : 2;
        const int difficulty = code == 4 || code == 10 ? 9 : 1 + code % 3;
        plain += "QI:" + id + "," + std::to_string(topic) + "," + std::to_string(difficulty) + "," +
                 std::to_string(1 + code % 4) + "\r\n";
        plain += "QD:Domanda " + id + "\r\n";
        // Every answer text differs from every other, so that a text in the wrong slot shows.
        for (char slot = '1'; slot <= '4'; ++slot) {
            plain += std::string("R") + slot + ":Risposta " + slot + " del " + id + "\r\n";
        }
    }
    {
        std::ofstream out(folder / "plain.txt", std::ios::binary);
        out << plain;
        SQ_FUZZ_CHECK(out.good());
    }
    std::string error;
    SQ_FUZZ_CHECK(sq::EncodeBankFile(folder / "plain.txt", folder / sq::kFileDati, &error));

    sq::cRecordBase records;
    SQ_FUZZ_CHECK(records.CreateNew(folder / sq::GetRecordFileName()));
    records.ClearRecords(1, kQuestions);
    for (std::int32_t code : {2, 5, 9}) {
        records.WriteRecord(code, {3, 0, 1, code % 4 + 1, sq::cRecordSpec::kMarcataErrata});
    }
}

inline const Harness& Setup() {
    static Harness harness = [] {
        Harness h;
        std::error_code ec;
        std::filesystem::path base = "/dev/shm";
        if (!std::filesystem::is_directory(base, ec)) {
            base = std::filesystem::temp_directory_path();
        }
        // A crash leaves its folder behind (fork mode crashes often): clear those whose
        // process is gone.
        const std::string prefix = "sq-fuzz-session-";
        for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(prefix) &&
                !std::filesystem::exists("/proc/" + name.substr(prefix.size()), ec)) {
                std::filesystem::remove_all(entry.path(), ec);
            }
        }
        h.folder = base / (prefix + std::to_string(::getpid()));
        std::filesystem::remove_all(h.folder, ec);
        SQ_FUZZ_CHECK(std::filesystem::create_directory(h.folder, ec));
        h.session = h.folder / "input.test";
        h.resaved = h.folder / "resaved.test";

        sq::ResetSharedState();
        sq::g_oFileSystem = std::make_shared<sq::cFileSystem>();
        sq::g_sTitoloEdizione = sq::kTitoloEdizione;
        sq::g_sFileDati = sq::kFileDati;
        sq::g_sFileArea = sq::kFileDati;
        sq::SetProgramFolder(h.folder);
        sq::SetMessageHandler(
            [](const sq::MessageRequest& request) { return request.defaultAnswer; });
        sq::Clock::Fix(kNow);
        WriteBankAndStatistics(h.folder);

        sq::cDocumento reference;
        reference.LoadFromText(h.folder / sq::kFileDati);
        SQ_FUZZ_CHECK(reference.Quesiti()->Count() == kQuestions);
        for (const auto& q : *reference.Quesiti()) {
            h.correctText[q->Codice] = q->Risposta(q->RispostaCorretta);
        }
        return h;
    }();
    return harness;
}

// The test settings back to what a fresh setup window leaves, before each input. The time
// limit is set, so that a resume that forgets to clear it shows; the positions are left at
// values no resume gives, so that one that forgets to set them shows too.
inline void ResetTest() {
    using namespace sq;
    g_nArgomento = 0;
    g_sArgomento.clear();
    g_nOrdine = 0;
    g_nNumero = 0;
    g_nIDIniziale = 0;
    g_bDontMixAnswers = false;
    g_bRecordErrors = false;
    g_nOre = 2;
    g_nMinuti = 10;
    g_oDocumento.reset();
    g_oQuesiti.reset();
    g_oRecordBase.reset();
    g_nPosizioneRipresa = -7;
    g_nEsatteRipresa = -7;
    ClearExamComposition();
    AddSetEsame(1, 0, 3);
    AddSetEsame(2, 0, 2);
    Random::ResetSeedCounter();
}

inline void WriteFile(const std::filesystem::path& path, std::string_view content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    SQ_FUZZ_CHECK(out.good());
}

// The lines of a session file: CR LF or a bare LF ends a line, a last line without one still
// counts, a CR elsewhere belongs to the text.
inline std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        if (lf == std::string_view::npos) {
            lines.push_back(text);
            break;
        }
        std::string_view line = text.substr(0, lf);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        text.remove_prefix(lf + 1);
    }
    return lines;
}

inline std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t at = text.find(separator);
        fields.push_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return fields;
        }
        text.remove_prefix(at + 1);
    }
}

// A flag as the session files write it, "True" or "False" in any case, or a number.
inline std::optional<bool> ReadFlag(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    }
    if (lower == "true" || lower == "false") {
        return lower == "true";
    }
    if (auto n = sq::ParseNumber(text)) {
        return *n != 0;
    }
    return std::nullopt;
}

inline std::vector<std::int32_t> Codes(const sq::cQuesiti& test) {
    std::vector<std::int32_t> codes;
    for (const auto& q : test) {
        codes.push_back(q->Codice);
    }
    return codes;
}

// Holds for every outcome. An empty file has no first line and is merely not a session.
inline void CheckOutcome(const std::vector<std::string_view>& lines,
                         const sq::ResumeResult& result) {
    if (lines.empty()) {
        SQ_FUZZ_CHECK(result.outcome == sq::ResumeOutcome::Failed);
    } else {
        const bool tagged = lines[0] == sq::kSessionTag || lines[0] == sq::kOldSessionTag;
        SQ_FUZZ_CHECK(tagged == (result.outcome != sq::ResumeOutcome::NotASession));
    }
    if (result.outcome == sq::ResumeOutcome::Failed) {
        SQ_FUZZ_CHECK(!result.description.empty()); // else the message ends in ": ."
    }
    try {
        const sq::MessageRequest message = sq::ResumeMessage(result);
        SQ_FUZZ_CHECK(!message.text.empty());
    } catch (...) {
        SQ_FUZZ_CHECK(!"ResumeMessage threw");
    }
}

// After a Resumed outcome on the file of `lines`: the restored test holds bank questions
// themselves, each once, in the order of the codes line, with the answer digits written
// beside its code; a given answer's right answer sits under the saved letter and still has
// the bank's text.
inline void CheckResumed(const std::vector<std::string_view>& lines) {
    using namespace sq;
    const Harness& h = Setup();
    SQ_FUZZ_CHECK(g_oQuesiti != nullptr && g_oDocumento != nullptr);
    const cQuesiti& test = *g_oQuesiti;
    const cQuesiti& bank = *g_oDocumento->Quesiti();
    SQ_FUZZ_CHECK(g_nOre == 0 && g_nMinuti == 0);
    SQ_FUZZ_CHECK(g_nEsatteRipresa == test.NumRisposteEsatte());
    SQ_FUZZ_CHECK(g_nPosizioneRipresa >= -1); // -1 starts afresh; else the index to go on from
    SQ_FUZZ_CHECK(test.Count() > 0);          // an empty test is refused
    SQ_FUZZ_CHECK(g_nPosizioneRipresa < test.Count());
    SQ_FUZZ_CHECK(test.RisposteDate().size() == static_cast<std::size_t>(test.Count()));
    SQ_FUZZ_CHECK(test.RisposteCorrette().size() == static_cast<std::size_t>(test.Count()));

    const bool old = lines[0] == kOldSessionTag;
    const std::size_t first = old ? 4 : 3; // 0-based index of the codes line
    SQ_FUZZ_CHECK(lines.size() >= first + 3);
    const auto codes = Split(lines[first], ';');
    const std::string_view given = lines[first + 1];
    const std::string_view correct = lines[first + 2];
    std::optional<std::int32_t> wanted;
    if (!old) {
        const auto settings = Split(lines[1], '|');
        SQ_FUZZ_CHECK(settings.size() >= 7);
        wanted = ParseNumber(settings[4]);
        SQ_FUZZ_CHECK(wanted.has_value());
    }

    std::set<std::int32_t> seen;
    std::size_t previous = 0;
    for (int position = 1; position <= test.Count(); ++position) {
        const QuesitoPtr& q = test.Item(position);
        SQ_FUZZ_CHECK(seen.insert(q->Codice).second);
        SQ_FUZZ_CHECK(bank.ItemByCodice(q->Codice) != nullptr);
        SQ_FUZZ_CHECK(bank.ItemByCodice(q->Codice).get() == q.get());

        // The first entry of the codes line with this code: repeats add nothing.
        std::size_t entry = 0;
        while (entry < codes.size() && ParseNumber(codes[entry]) != q->Codice) {
            ++entry;
        }
        SQ_FUZZ_CHECK(entry < codes.size());
        SQ_FUZZ_CHECK(position == 1 || entry > previous);
        SQ_FUZZ_CHECK(!old || entry == static_cast<std::size_t>(position - 1));
        SQ_FUZZ_CHECK(!wanted || *wanted <= 0 || entry < static_cast<std::size_t>(*wanted));
        previous = entry;
        SQ_FUZZ_CHECK(entry < given.size() && entry < correct.size());
        SQ_FUZZ_CHECK(q->RispostaData == given[entry] - '0');
        if (q->RispostaData != 0) {
            SQ_FUZZ_CHECK(q->RispostaCorretta == correct[entry] - '0');
        }
        SQ_FUZZ_CHECK(q->RispostaCorretta >= 1 && q->RispostaCorretta <= cQuesito::kMaxRisposte);
        SQ_FUZZ_CHECK(q->Risposta(q->RispostaCorretta) == h.correctText.at(q->Codice));
    }
}

// Saves the resumed test as the test window does and resumes that file: the same questions
// in the same order, the same given answers, the same position and settings.
inline void CheckRoundTrip() {
    using namespace sq;
    const Harness& h = Setup();
    const std::vector<std::int32_t> codes = Codes(*g_oQuesiti);
    const std::string given = g_oQuesiti->RisposteDate();
    const std::int32_t position = g_nPosizioneRipresa + 1; // checked >= -1 before
    const std::int32_t topic = g_nArgomento, order = g_nOrdine;
    const bool dontMix = g_bDontMixAnswers, recordErrors = g_bRecordErrors;

    SQ_FUZZ_CHECK(SaveSessionFile(h.resaved, position));
    std::string text;
    {
        std::ifstream in(h.resaved, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Resumed a day later, as a saved test is: whatever the rebuild draws at random differs.
    Clock::Fix(kNow + std::chrono::hours(24));
    const ResumeResult again = ResumeSession(h.resaved, kTopicEntries);
    Clock::Fix(kNow);
    if (order == kOrdineSimulazione && again.outcome == ResumeOutcome::Failed &&
        again.description.starts_with("il test \xE8 vuoto")) {
        return; // the new draw holds none of the saved questions
    }
    SQ_FUZZ_CHECK(again.outcome == ResumeOutcome::Resumed);
    CheckResumed(Lines(text));
    if (order == kOrdineSimulazione) {
        // An exam is drawn anew on resuming: only the saved questions that the new draw holds
        // come back, in their saved order (CheckResumed saw their answers beside their codes).
        const std::vector<std::int32_t> back = Codes(*g_oQuesiti);
        std::size_t k = 0;
        for (std::int32_t code : codes) {
            k += k < back.size() && back[k] == code ? 1 : 0;
        }
        SQ_FUZZ_CHECK(k == back.size());
    } else {
        SQ_FUZZ_CHECK(Codes(*g_oQuesiti) == codes);
        SQ_FUZZ_CHECK(g_oQuesiti->RisposteDate() == given);
        // The same questions: the same position. (An exam's moves with the questions kept.)
        SQ_FUZZ_CHECK(g_nPosizioneRipresa == position - 1);
    }
    SQ_FUZZ_CHECK(g_nArgomento == topic && g_nOrdine == order);
    SQ_FUZZ_CHECK(g_bDontMixAnswers == dontMix && g_bRecordErrors == recordErrors);
}

} // namespace sqfuzz
