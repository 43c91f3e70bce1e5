// The rules of one test, apart from any window: which question comes next (wrapping round to
// the ones put off), the score, and what showing, answering and marking a question leave in
// the statistics file and the answer log. The test window asks this class what to show and
// paints it.
#pragma once

#include "bank/cQuesito.h"
#include "stats/cRecordBase.h"

#include <memory>
#include <string>

namespace sq {

class cQuesiti;

class TestRun {
public:
    // The test in presentation order and its statistics file; either may be null (no test,
    // no statistics kept).
    TestRun(std::shared_ptr<cQuesiti> quesiti, std::shared_ptr<cRecordBase> records);

    int Count() const;
    int Posizione() const { return nPosizione_; } // 1-based; 0 before the first question
    int EsatteTest() const { return nEsatteTest_; }
    const QuesitoPtr& Current() const;

    // Moves to the next unanswered question, wrapping round; false when every question is
    // answered. The question moved to is counted as viewed unless `nonContare`.
    bool ProssimoQuesito(bool nonContare);
    // The statistics of the current question as they were before this view.
    const cRecordSpec& RecordMostrato() const { return mostrato_; }

    // A resumed test: `posizione` is the 0-based index of the question saved as current.
    // Goes on at the first unanswered question from there, without counting that view.
    bool Riprendi(int posizione, int esatte);

    // Records answer `i` (0 = A) to the current question: the answer log line, the score and
    // the statistics record. True when it is the right one.
    bool Rispondi(int i);

    // The wrong-answer mark of a question, and its toggle for the current one.
    bool Contrassegnata(const cQuesito& q);
    void ToggleMark();

    // "Risposte esatte: 7 su 9  (77%)"
    std::string ScoreLine() const;
    // The message that ends a completed test.
    std::string CompletionText() const;

    // The first failure of the statistics file, once, as the user is told it; then empty.
    std::string TakeStatsFailure();

private:
    void AggiornaPunteggio(int posizione);
    cRecordSpec ReadStats(std::int32_t codice);
    void WriteStats(std::int32_t codice, const cRecordSpec& record);
    void NoteStatsFailure(const char* what, const std::exception& e);

    std::shared_ptr<cQuesiti> quesiti_;
    std::shared_ptr<cRecordBase> records_;
    int nPosizione_ = 0;
    int nEsatteTest_ = 0;
    int nQuesitiPassati_ = 0;
    cRecordSpec mostrato_;
    std::string statsFailure_;
    bool statsFailureNoted_ = false;
};

// The test's count-down: hours, minutes and seconds left.
class CountDown {
public:
    CountDown(int ore, int minuti) : nOreResidue_(ore), nMinutiResidui_(minuti) {}

    // One second less, borrowing from the minutes and the hours.
    void Tick();
    bool Scaduto() const {
        return nOreResidue_ == 0 && nMinutiResidui_ == 0 && nSecondiResidui_ == 0;
    }
    // "01:05:00"
    std::string Text() const;

private:
    int nOreResidue_;
    int nMinutiResidui_;
    int nSecondiResidui_ = 0;
};

} // namespace sq
