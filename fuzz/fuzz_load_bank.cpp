// cDocumento::LoadFromBuffer on arbitrary bytes, with and without a faults list, and the same
// bytes as a real file through LoadFromText and LoadArgomentiFromText.
//
// Bad lines are skipped, never fatal, and asking for the faults only reports them: both loads
// give the same document. Question and topic codes are their 1-based positions, a question's
// topic is one of the document's own, and a Visual getter either gives a text or raises
// BankError. A load that reports no fault has checked every scrambled value, so then no
// Visual getter may raise; and such a bank, saved and read back, gives the same questions.
// Read from a file, the bank is the one read from memory with the same faults, and the topic
// reader, which reads the file by pieces, finds the first block of topics the loader finds.
#include "FuzzCheck.h"
#include "bank/BankError.h"
#include "bank/cDocumento.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace {

// Saving fsyncs: a file in memory keeps that cheap. One name per process, so that parallel
// workers do not share it.
const std::filesystem::path& SavePath() {
    static const std::filesystem::path path = [] {
        std::error_code ec;
        std::filesystem::path folder = "/dev/shm";
        if (!std::filesystem::is_directory(folder, ec)) {
            folder = std::filesystem::temp_directory_path();
        }
        return folder / ("sq-fuzz-load-bank-" + std::to_string(::getpid()) + ".dat");
    }();
    return path;
}

// Every Visual getter of every question; true when none raised. Anything but BankError
// escapes and is reported by libFuzzer as a crash.
bool VisualsDecode(const sq::cDocumento& doc) {
    bool all = true;
    auto visual = [&all](auto&& get) {
        try {
            const std::string text = get();
            (void)text;
        } catch (const sq::BankError&) {
            all = false;
        }
    };
    for (const auto& q : *doc.Quesiti()) {
        visual([&] { return q->VisualDescrizione(); });
        visual([&] { return q->VisualNote(); });
        visual([&] { return q->VisualHint(); });
        visual([&] { return q->VisualBrano(); });
        for (int slot = 1; slot <= sq::cQuesito::kMaxRisposte; ++slot) {
            visual([&] { return q->VisualRisposta(slot); });
        }
    }
    return all;
}

void CheckShape(const sq::cDocumento& doc) {
    int position = 0;
    for (const auto& topic : *doc.Argomenti()) {
        SQ_FUZZ_CHECK(topic && topic->Codice == ++position);
    }
    SQ_FUZZ_CHECK(position == doc.Argomenti()->Count());
    position = 0;
    for (const auto& q : *doc.Quesiti()) {
        SQ_FUZZ_CHECK(q && q->Codice == ++position);
        SQ_FUZZ_CHECK(doc.Quesiti()->ItemByCodice(q->Codice) == q);
        if (const auto& topic = q->Argomento()) {
            SQ_FUZZ_CHECK(doc.Argomenti()->SafeItem(topic->Codice) == topic);
        }
    }
    SQ_FUZZ_CHECK(position == doc.Quesiti()->Count());
    SQ_FUZZ_CHECK(doc.Quesiti()->NumRisposte() == doc.NumRisposte());
}

// What a question keeps through a save: the Serial fields, the untranslated texts and its topic.
void CheckSameQuestions(const sq::cDocumento& a, const sq::cDocumento& b) {
    SQ_FUZZ_CHECK(a.NumRisposte() == b.NumRisposte());
    SQ_FUZZ_CHECK(a.Argomenti()->Count() == b.Argomenti()->Count());
    for (int i = 1; i <= a.Argomenti()->Count(); ++i) {
        SQ_FUZZ_CHECK(a.Argomenti()->Item(i)->Descrizione == b.Argomenti()->Item(i)->Descrizione);
    }
    SQ_FUZZ_CHECK(a.Quesiti()->Count() == b.Quesiti()->Count());
    for (int i = 1; i <= a.Quesiti()->Count(); ++i) {
        const auto& qa = a.Quesiti()->Item(i);
        const auto& qb = b.Quesiti()->Item(i);
        SQ_FUZZ_CHECK(qa->Serial() == qb->Serial());
        SQ_FUZZ_CHECK(qa->Note == qb->Note && qa->Brano == qb->Brano && qa->Hint == qb->Hint &&
                      qa->Immagine == qb->Immagine);
        SQ_FUZZ_CHECK((qa->Argomento() == nullptr) == (qb->Argomento() == nullptr));
        if (qa->Argomento()) {
            SQ_FUZZ_CHECK(qa->Argomento()->Codice == qb->Argomento()->Codice);
        }
    }
}

// The input as a file beside the saved bank, so the loader reads it as the trainer does.
const std::filesystem::path& InputPath() {
    static const std::filesystem::path path = [] {
        std::filesystem::path p = SavePath();
        p += ".input";
        return p;
    }();
    return path;
}

// The first block of topics, as the whole-text loader would number them.
std::vector<std::string> FirstTopicBlock(std::string_view text) {
    if (text.substr(0, sq::kUtf8Bom.size()) == sq::kUtf8Bom) {
        text.remove_prefix(sq::kUtf8Bom.size());
    }
    sq::cArgomenti topics;
    bool done = false;
    sq::ForEachLine(text, [&](std::string_view line) {
        if (done || line.size() > sq::kMaxBankLine) {
            return;
        }
        if (line.substr(0, 3) == "AM:") {
            topics.Add(line.substr(3));
        } else if (topics.Count() > 0) {
            done = true;
        }
    });
    std::vector<std::string> names;
    for (const auto& topic : topics) {
        names.push_back(topic->Descrizione);
    }
    return names;
}

void CheckFromFile(std::string_view text, const sq::cDocumento& fromMemory,
                   const sq::BankFaults& memoryFaults) {
    const auto& path = InputPath();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        SQ_FUZZ_CHECK(out.good());
    }
    sq::cDocumento fromFile;
    sq::BankFaults fileFaults;
    fromFile.LoadFromText(path, &fileFaults);
    CheckShape(fromFile);
    CheckSameQuestions(fromMemory, fromFile);
    SQ_FUZZ_CHECK(fromFile.Codifica() == fromMemory.Codifica());
    SQ_FUZZ_CHECK(fileFaults.size() == memoryFaults.size());
    for (std::size_t i = 0; i < fileFaults.size(); ++i) {
        SQ_FUZZ_CHECK(fileFaults[i].line == memoryFaults[i].line &&
                      fileFaults[i].kind == memoryFaults[i].kind &&
                      fileFaults[i].detail == memoryFaults[i].detail);
    }

    sq::SetProgramFolder(path.parent_path());
    sq::cDocumento topics;
    topics.LoadArgomentiFromText(path.filename());
    sq::SetProgramFolder({});
    std::vector<std::string> names;
    for (const auto& topic : *topics.Argomenti()) {
        names.push_back(topic->Descrizione);
    }
    SQ_FUZZ_CHECK(names == FirstTopicBlock(text));
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    sq::cDocumento plain;
    plain.LoadFromBuffer(text);
    CheckShape(plain);

    sq::cDocumento checked;
    sq::BankFaults faults;
    checked.LoadFromBuffer(text, &faults);
    CheckShape(checked);
    CheckSameQuestions(plain, checked);
    SQ_FUZZ_CHECK(plain.Codifica() == checked.Codifica());
    CheckFromFile(text, checked, faults);

    // Line 0 is the whole file; the rest come in the order of their lines.
    int lines = 0;
    sq::ForEachLine(text, [&lines](std::string_view) { ++lines; });
    int previous = 0;
    for (const auto& fault : faults) {
        SQ_FUZZ_CHECK(fault.line >= 0 && fault.line <= lines && fault.line >= previous);
        previous = fault.line;
    }

    const bool visualsDecode = VisualsDecode(checked);
    if (!faults.empty()) {
        return 0;
    }
    SQ_FUZZ_CHECK(visualsDecode);

    bool everyQuestionHasTopic = true;
    for (const auto& q : *checked.Quesiti()) {
        everyQuestionHasTopic = everyQuestionHasTopic && q->Argomento() != nullptr;
    }
    if (!everyQuestionHasTopic) {
        return 0;
    }
    const auto& path = SavePath();
    SQ_FUZZ_CHECK(checked.SaveToFile(path));
    sq::cDocumento reloaded;
    reloaded.LoadFromText(path);
    std::error_code ec;
    std::filesystem::remove(path, ec);
    CheckSameQuestions(checked, reloaded);
    return 0;
}
