// The printed-test builder: reads the hand-off file of the trainer, reloads the bank from the
// program folder, picks the handed-off questions by code and writes the test, in one of two
// layouts and followed by an answer grid on a page of its own, through a document writer.
#pragma once

#include "bank/cQuesiti.h"
#include "printwizard/IDocumentWriter.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace sq::wizard {

// The hand-off file could not be read as a whole; the wizard then ends without a word.
class HandOffReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CStampatest {
public:
    using WriterFactory = std::function<std::unique_ptr<IDocumentWriter>()>;

    // The factory makes the writer on the first Build.
    explicit CStampatest(WriterFactory factory);

    int Formato = 0; // 1 "Su più righe", 2 "Su più colonne", else no question section
    bool MostraArgomenti = true;
    bool MostraCodici = true;
    bool MostraDifficolta = true;

    const cQuesiti& Quesiti() const { return *quesiti_; }

    // Fills Quesiti from the hand-off file. A file whose first line is not the session tag
    // gives no questions and no error; anything else that goes wrong raises HandOffReadError.
    // With `bShuffle` the answers of every question are shuffled.
    void CaricaQuesitiDaSessione(const std::filesystem::path& sNomeFile, bool bShuffle);

    // Writes the document and shows it. Failures other than the tolerant steps raise
    // DocumentError (or the bank's own error for a text that does not decode).
    void Build();

    // The question as printed: its display text on one line, numbered when asked, with the
    // topic, official number and difficulty in brackets as the options say.
    std::string TestoDomanda(const cQuesito& q, int n, bool numbered) const;

    std::function<void(int)> OnSetMax;
    std::function<void(int)> OnSetCurrent;

private:
    void CreateStyles();
    void SetUpPage();
    void WriteRows();
    void WriteTable();
    void WriteGrid();
    int AppendParagraph(const std::string& text, const std::string& style);
    void AppendPageBreak();
    void SetMax(int n);
    void SetCurrent(int n);

    WriterFactory factory_;
    std::unique_ptr<IDocumentWriter> m_oWord;
    std::shared_ptr<cQuesiti> quesiti_;
};

// Line feeds, then carriage returns, each become one blank.
std::string FlattenLineBreaks(std::string text);

} // namespace sq::wizard
