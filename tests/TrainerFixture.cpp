#include "TrainerFixture.h"

#include "bank/ModEncoding.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/ProgramFolder.h"
#include "platform/Random.h"
#include "state/ModGlobal.h"

namespace sq::test {

std::vector<int> Ids(const cQuesiti& questions) {
    std::vector<int> ids;
    for (const auto& q : questions) {
        ids.push_back(q->IDGazzetta);
    }
    return ids;
}

std::vector<int> Codes(const cQuesiti& questions) {
    std::vector<int> codes;
    for (const auto& q : questions) {
        codes.push_back(q->Codice);
    }
    return codes;
}

void TrainerFixture::SetUp() {
    ResetSharedState();
    g_oFileSystem = std::make_shared<cFileSystem>(); // as the trainer's start makes it
    g_sTitoloEdizione = kTitoloEdizione;
    g_sFileDati = kFileDati;
    g_sFileArea = kFileDati;
    SetProgramFolder(dir.Path());
    Clock::Fix(Clock::TimePoint{} + std::chrono::seconds(1765584000));
    Random::ResetSeedCounter();
    previous_ = SetMessageHandler([this](const MessageRequest& request) {
        shown.push_back(request);
        return nextAnswer;
    });
}

void TrainerFixture::TearDown() {
    SetMessageHandler(previous_);
    Clock::Release();
    SetProgramFolder({});
    ResetSharedState();
}

void TrainerFixture::WriteBank(const std::vector<std::string>& topics,
                               const std::vector<BankQuestion>& questions) {
    std::string plain;
    for (const auto& topic : topics) {
        plain += "AM:" + topic + "\r\n";
    }
    for (const auto& q : questions) {
        const std::string id = std::to_string(q.id);
        plain += "QI:" + id + "," + std::to_string(q.topic) + "," + std::to_string(q.difficulty) +
                 "," + std::to_string(q.correct) + "\r\n";
        plain += "QD:" + (q.text.empty() ? "Domanda " + id : q.text) + "\r\n";
        for (char letter : {'A', 'B', 'C', 'D'}) {
            plain += std::string("R") + char('1' + (letter - 'A')) + ":" + letter + id + "\r\n";
        }
    }
    dir.Write("plain.txt", plain);
    ASSERT_TRUE(EncodeBankFile(dir / "plain.txt", dir / kFileDati));
}

void TrainerFixture::UseDemoBank() {
    std::filesystem::copy_file(std::filesystem::path(SQ_PROGRAM_DIR) / kFileDati, dir / kFileDati,
                               std::filesystem::copy_options::overwrite_existing);
}

} // namespace sq::test
