#include "bank/cDocumento.h"

#include "TempFolder.h"
#include "bank/BankError.h"
#include "bank/ModEncoding.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace sq {
namespace {

class cDocumentoTest : public ::testing::Test {
protected:
    void SetUp() override { SetProgramFolder(dir.Path()); }
    void TearDown() override { SetProgramFolder({}); }

    // Loads bank lines given as plain text, joined with CR LF.
    cDocumento Load(std::initializer_list<std::string_view> lines, BankFaults* faults = nullptr) {
        std::string text;
        for (auto line : lines) {
            text.append(line).append("\r\n");
        }
        dir.Write("bank.dat", text);
        cDocumento doc;
        doc.LoadFromText(dir / "bank.dat", faults);
        return doc;
    }

    test::TempFolder dir;
};

TEST_F(cDocumentoTest, loadsTopicsQuestionsAndFieldsOfTheEncodedFixture) {
    ASSERT_TRUE(EncodeBankFile(test::FixturePath("bank-plain.txt"), dir / "bank.dat"));
    cDocumento doc;
    BankFaults faults;
    doc.LoadFromText(dir / "bank.dat", &faults);
    EXPECT_TRUE(faults.empty());
    ASSERT_EQ(3, doc.Argomenti()->Count());
    EXPECT_EQ("Citt\xE0 e regioni", doc.Argomenti()->Item(3)->Descrizione);
    ASSERT_EQ(4, doc.Quesiti()->Count());
    EXPECT_EQ(4, doc.NumRisposte());
    EXPECT_EQ(4, doc.Quesiti()->NumRisposte());

    const auto& garibaldi = doc.Quesiti()->Item(3);
    EXPECT_EQ(3, garibaldi->Codice);
    EXPECT_EQ(201, garibaldi->IDGazzetta);
    EXPECT_EQ(2, garibaldi->Argomento()->Codice);
    EXPECT_EQ(2, garibaldi->Difficolta);
    EXPECT_EQ("Garibaldi", garibaldi->VisualRisposta(garibaldi->RispostaCorretta));
    EXPECT_EQ("Nel maggio 1860 partirono da Quarto\r\ncirca mille volontari.",
              garibaldi->VisualBrano());
    EXPECT_EQ("Nota: vedi il brano.", garibaldi->VisualNote());
    EXPECT_EQ("Il 1\xB0 gennaio 1948.", doc.Quesiti()->Item(1)->VisualHint());
    EXPECT_EQ("Qual \xE8 il capoluogo della regione \"Umbria\"?",
              doc.Quesiti()->Item(4)->VisualDescrizione());
    EXPECT_FALSE(doc.Quesiti()->Item(4)->Immagine.empty());
    EXPECT_EQ(9, doc.Quesiti()->Item(2)->Difficolta);
}

TEST_F(cDocumentoTest, skipsWhatItCannotUseAndKeepsTheRest) {
    const cDocumento doc = Load({
        "QD:before any question",
        "AM:Uno",
        "AM:Due",
        "AM:Tre",
        "AM:uno",
        "NR:3",
        "QI:120,2,9,3",
        "qd:lower-case tag",
        "QI:5,7,1,2",
        "QI:6,1",
        "QI:x,2,y,4",
        "R1",
        "QI:8,3,1,1,99",
    });
    EXPECT_EQ(3, doc.Argomenti()->Count());
    EXPECT_EQ(3, doc.NumRisposte());
    ASSERT_EQ(5, doc.Quesiti()->Count());
    const auto& q = *doc.Quesiti();
    EXPECT_EQ("", q.Item(1)->Descrizione);
    EXPECT_EQ(120, q.Item(1)->IDGazzetta);
    EXPECT_EQ(doc.Argomenti()->Item(2), q.Item(1)->Argomento());
    EXPECT_EQ(9, q.Item(1)->Difficolta);
    EXPECT_EQ(3, q.Item(1)->RispostaCorretta);
    EXPECT_EQ(2, q.Item(2)->Codice);
    EXPECT_EQ(nullptr, q.Item(2)->Argomento());
    EXPECT_EQ(2, q.Item(2)->RispostaCorretta);
    EXPECT_EQ(6, q.Item(3)->IDGazzetta);
    EXPECT_EQ(0, q.Item(3)->Difficolta);
    EXPECT_EQ(0, q.Item(4)->IDGazzetta);
    EXPECT_EQ(2, q.Item(4)->Argomento()->Codice);
    EXPECT_EQ(0, q.Item(4)->Difficolta);
    EXPECT_EQ(4, q.Item(4)->RispostaCorretta);
    EXPECT_EQ(1, q.Item(5)->RispostaCorretta);
}

// A bank edited by hand: blanks, a tab or a CR after the last group of a value, and a last
// line that ends in a lone CR.
TEST_F(cDocumentoTest, aHandEditedBankLoadsItsTextsWithoutTheTrailingCharacters) {
    dir.Write("bank.dat", "AM:Uno\r\nQI:1,1,1,2\r\nQD:" + EncodeField("Chi?", false) +
                              " \r\nR1:" + EncodeField("io", false) +
                              "\t\r\nR2:" + EncodeField("tu", false) + "\r\r\nAM:Due\r");
    cDocumento doc;
    BankFaults faults;
    doc.LoadFromText(dir / "bank.dat", &faults);
    // The check still tells the preparer of the cut values; none of them fails to decode.
    for (const auto& fault : faults) {
        EXPECT_NE(BankFaultKind::FieldDoesNotDecode, fault.kind) << fault.line;
    }
    ASSERT_EQ(1, doc.Quesiti()->Count());
    const auto& q = doc.Quesiti()->Item(1);
    EXPECT_EQ("Chi?", q->VisualDescrizione());
    EXPECT_EQ("io", q->VisualRisposta(1));
    EXPECT_EQ("tu", q->VisualRisposta(2));
    ASSERT_EQ(2, doc.Argomenti()->Count());
    EXPECT_EQ("Due", doc.Argomenti()->Item(2)->Descrizione);
}

TEST_F(cDocumentoTest, listsEveryFaultWithItsLine) {
    cDocumento doc;
    BankFaults faults;
    doc.LoadFromText(test::FixturePath("bank-faults.dat"), &faults);
    std::vector<std::pair<int, BankFaultKind>> got;
    for (const auto& f : faults) {
        got.emplace_back(f.line, f.kind);
    }
    using K = BankFaultKind;
    const std::vector<std::pair<int, BankFaultKind>> expected = {
        {1, K::ValueBeforeQuestion},  {3, K::DuplicateTopic}, {4, K::BadNumber},
        {5, K::TooFewAnswers},        {6, K::LowerCaseTag},   {7, K::FieldDoesNotDecode},
        {8, K::UnknownTag},           {9, K::NoSuchTopic},    {9, K::QuestionWithoutText},
        {9, K::TooFewAnswers},        {10, K::MissingField},  {10, K::MissingField},
        {10, K::QuestionWithoutText}, {10, K::TooFewAnswers}, {11, K::BadNumber},
        {11, K::QuestionWithoutText}, {11, K::TooFewAnswers}, {12, K::EmptyLine},
        {13, K::BadAnswerCount},
    };
    EXPECT_EQ(expected, got);
}

// Banks saved as UTF-8 load as before (a byte order mark no longer hides the first topic), and
// the user is told the encoding; a Windows-1252 bank with accents says nothing.
TEST_F(cDocumentoTest, aBankInAnotherEncodingIsLoadedWholeAndNamed) {
    std::vector<MessageRequest> shown;
    const MessageHandler previous = SetMessageHandler([&shown](const MessageRequest& m) {
        shown.push_back(m);
        return MessageAnswer::Ok;
    });
    const std::string body = "AM:Storia\r\nQI:1,1,1,1\r\nQD:" +
                             EncodeField("Perch\xC3\xA9 proprio Citt\xC3\xA0?", false) +
                             "\r\nR1:" + EncodeField("Cos\xC3\xAC", false) + "\r\n";
    const struct {
        std::string text;
        BankEncoding encoding;
    } cases[] = {
        {body, BankEncoding::Utf8},
        {"\xEF\xBB\xBF" + body, BankEncoding::Utf8Bom},
        {"AM:Citt\xE0\r\nQI:1,1,1,1\r\nQD:" + EncodeField("Perch\xE9", false) + "\r\n",
         BankEncoding::Windows1252},
    };
    for (const auto& c : cases) {
        shown.clear();
        dir.Write("bank.dat", c.text);
        cDocumento doc;
        doc.LoadFromText(dir / "bank.dat");
        EXPECT_EQ(c.encoding, doc.Codifica());
        EXPECT_EQ(1, doc.Argomenti()->Count());
        EXPECT_EQ(1, doc.Quesiti()->Count());
        if (c.encoding == BankEncoding::Windows1252) {
            EXPECT_TRUE(shown.empty());
            continue;
        }
        ASSERT_EQ(1u, shown.size());
        EXPECT_EQ("Il file della banca dati bank.dat \xE8 in " +
                      std::string(BankEncodingName(c.encoding)) +
                      " e non in Windows-1252: le lettere accentate appariranno sbagliate.",
                  shown[0].text);
        EXPECT_EQ(MessageIcon::Warning, shown[0].icon);
        EXPECT_EQ("Storia", doc.Argomenti()->Item(1)->Descrizione);
    }
    SetMessageHandler(previous);
}

// The questions point into the bank's bytes: whoever holds a question keeps them, a copy holds
// its own, and a bank file cut short under a loaded bank costs its texts, never the program.
TEST_F(cDocumentoTest, questionsKeepTheirTextsWhateverHappensToTheBankAndItsFile) {
    ASSERT_TRUE(EncodeBankFile(test::FixturePath("bank-plain.txt"), dir / "bank.dat"));
    auto doc = std::make_unique<cDocumento>();
    doc->LoadFromText(dir / "bank.dat");
    ASSERT_EQ(4, doc->Quesiti()->Count());
    QuesitoPtr held = doc->Quesiti()->Item(3);
    EXPECT_FALSE(held->Descrizione.Owned());
    cQuesito copy = *held;
    EXPECT_TRUE(copy.Descrizione.Owned());

    doc.reset();
    EXPECT_EQ("Garibaldi", held->VisualRisposta(held->RispostaCorretta));
    held->Descrizione = EncodeField("Nuovo testo", false);
    EXPECT_TRUE(held->Descrizione.Owned());
    EXPECT_EQ("Nuovo testo", held->VisualDescrizione());
    held.reset();
    EXPECT_EQ("Garibaldi", copy.VisualRisposta(copy.RispostaCorretta));

    cDocumento loaded;
    loaded.LoadFromText(dir / "bank.dat");
    std::filesystem::resize_file(dir / "bank.dat", 0);
    for (const auto& q : *loaded.Quesiti()) {
        EXPECT_EQ(std::string(q->Descrizione.size(), '\0'), q->Descrizione) << q->Codice;
        EXPECT_THROW(q->VisualDescrizione(), BankError) << q->Codice;
    }
}

TEST_F(cDocumentoTest, aMissingFileGivesAnEmptyBank) {
    cDocumento doc = Load({"AM:Uno", "QI:1,1,1,1"});
    doc.LoadFromText(dir / "missing.dat");
    EXPECT_EQ(0, doc.Argomenti()->Count());
    EXPECT_EQ(0, doc.Quesiti()->Count());
    EXPECT_EQ(4, doc.NumRisposte());
}

TEST_F(cDocumentoTest, readsOnlyTheFirstTopicBlockFromTheProgramFolder) {
    dir.Write("bank.dat", "NR:5\r\nAM:Uno\nAM:Due\r\nQI:1,1,1,1\r\nAM:Tre\r\n");
    cDocumento doc;
    doc.Argomenti()->Add("Vecchio");
    doc.LoadArgomentiFromText("bank.dat");
    ASSERT_EQ(2, doc.Argomenti()->Count());
    EXPECT_EQ("Due", doc.Argomenti()->Item(2)->Descrizione);
    EXPECT_EQ(0, doc.Quesiti()->Count());
    doc.LoadArgomentiFromText("missing.dat");
    EXPECT_EQ(0, doc.Argomenti()->Count());

    // A last line without its line end is read as the whole bank's loader reads it.
    dir.Write("short.dat", "AM:Uno\r\nAM:Due\r");
    doc.LoadArgomentiFromText("short.dat");
    ASSERT_EQ(2, doc.Argomenti()->Count());
    EXPECT_EQ("Due", doc.Argomenti()->Item(2)->Descrizione);
}

TEST_F(cDocumentoTest, rangeOfATopicRunsFromItsFirstToItsLastQuestion) {
    const cDocumento doc = Load({"AM:Uno", "AM:Due", "QI:101,1,1,1", "QI:102,1,1,1", "QI:201,2,1,1",
                                 "QI:202,2,1,1", "QI:203,2,9,1", "QI:103,1,1,1"});
    std::int32_t first = -1, last = -1;
    doc.GetRangePerArgomento(*doc.Argomenti()->Item(1), first, last);
    EXPECT_EQ(101, first);
    EXPECT_EQ(102, last); // stops at the first question of another topic
    doc.GetRangePerArgomento(*doc.Argomenti()->Item(2), first, last);
    EXPECT_EQ(201, first);
    EXPECT_EQ(203, last); // runs to the end of the file
    cArgomento other{1, "Uno"};
    doc.GetRangePerArgomento(other, first, last);
    EXPECT_EQ(0, first);
    EXPECT_EQ(0, last);
}

TEST_F(cDocumentoTest, savedBankReadsBackTheSameIncludingFifthAnswers) {
    const auto encoded = [](std::string_view t) { return EncodeField(t, false); };
    for (std::string_view answerCount : {"NR:5", "NR:4", "NR:3"}) {
        const cDocumento doc = Load(
            {"AM:Uno", "AM:Due", answerCount, "QI:7,2,3,5", ("QD:" + encoded("Domanda")).c_str(),
             ("LE:" + encoded("Brano")).c_str(), ("R5:" + encoded("Quinta")).c_str(),
             ("R1:" + encoded("Prima")).c_str(), "QI:8,1,1,1"});
        ASSERT_TRUE(doc.SaveToFile(dir / "saved.dat"));
        cDocumento back;
        back.LoadFromText(dir / "saved.dat");
        ASSERT_EQ(2, back.Quesiti()->Count()) << answerCount;
        EXPECT_EQ(doc.NumRisposte(), back.NumRisposte());
        for (int i = 1; i <= 2; ++i) {
            EXPECT_EQ(doc.Quesiti()->Item(i)->Serial(), back.Quesiti()->Item(i)->Serial());
            EXPECT_EQ(doc.Quesiti()->Item(i)->Brano, back.Quesiti()->Item(i)->Brano);
            EXPECT_EQ(doc.Quesiti()->Item(i)->Argomento()->Codice,
                      back.Quesiti()->Item(i)->Argomento()->Codice);
        }
        EXPECT_EQ("Quinta  ", back.Quesiti()->Item(1)->VisualRisposta(5) + "  ");
    }
}

TEST_F(cDocumentoTest, saveWritesTheBankLayout) {
    const cDocumento doc = Load({"AM:Uno", "QI:7,1,3,2", "R2:B", "QD:D", "IM:I", "HI:H"});
    ASSERT_TRUE(doc.SaveToFile(dir / "saved.dat"));
    EXPECT_EQ("AM:Uno\r\nQI:7,1,3,2\r\nQD:D\r\nHI:H\r\nIM:I\r\nR1:\r\nR2:B\r\nR3:\r\nR4:\r\n",
              dir.Read("saved.dat"));
}

TEST_F(cDocumentoTest, aQuestionWithoutTopicFailsTheSaveAndKeepsTheOldFile) {
    const cDocumento doc = Load({"AM:Uno", "QI:7,1,3,2", "QI:8,9,1,1"});
    dir.Write("saved.dat", "previous bank");
    EXPECT_FALSE(doc.SaveToFile(dir / "saved.dat"));
    EXPECT_EQ("previous bank", dir.Read("saved.dat"));
}

} // namespace
} // namespace sq
