// The test window: one question at a time, answered by click or key, put off with F3, the
// wrong-answer mark, the reveal button, the count-down and the score line. The rules of the
// test (what comes next, the score, what is recorded) are its TestRun's; the window paints
// them. When every question is answered it shows the result; when it closes, for any reason,
// it releases the test and signals Closed, on which the trainer shows a fresh setup window.
#pragma once

#include "bank/cQuesito.h"
#include "runner/RunnerLayout.h"
#include "runner/TestRun.h"

#include <QWidget>
#include <array>
#include <memory>

class QLabel;
class QPushButton;
class QTimer;

namespace sq {

class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    void Rispondi(int i);
    void RispondiDopo();
    // Shows the next unanswered question, wrapping round, or ends the test when none is left.
    void ProssimoQuesito(bool nonContare);

signals:
    // Emitted when the window has closed, for any reason; the trainer's navigation then shows
    // a fresh setup window.
    void Closed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void InizializzaTest();
    // Paints the question at `posizione`, which the run has just moved to.
    void MostraQuesito(int posizione);
    void AggiornaPunteggio();
    // The question the run has moved to, or, when it found none, the result and the close.
    void ShowNextOrEnd(bool shown);
    void MostraContrassegno(const cQuesito& q);
    void ToggleMark();
    void RevealAnswer();
    void OpenViewer();
    void SaveSession();
    void AggiornaTempo(bool iniziale);
    void CountDownTick();
    void PointerTick();
    void ApplicaTema();
    void ColoraRisposta(int i, int state);
    void DimensioneQuesito();
    void DimensioneRisposte();
    void ApplyLayout();
    int NumRisposte() const;
    const QuesitoPtr& Current() const;
    // A statistics file that cannot be read or written is reported once.
    void ShowStatsFailure();

    QWidget* picTop_;
    QLabel* lbLogoSQ_;
    QLabel* lbNumero_;
    QLabel* lbDifficolta_;
    QLabel* lbContaRisposte_;
    QWidget* picSide_;
    QWidget* picStatDomanda_;
    QLabel* lbhdrVisual_;
    QLabel* lbnVisual_;
    QLabel* lbhdrEsatte_;
    QLabel* lbnEsatte_;
    QLabel* lbhdrErrate_;
    QLabel* lbnErrate_;
    QLabel* lbHdrTempo_;
    QLabel* lbTempo_;
    QPushButton* cmdSalva_;
    QPushButton* cmdRispDopo_;
    QPushButton* cmdLeggiBrano_;
    QPushButton* cmdRispostaCorretta_;
    QWidget* picErrata_;
    QLabel* lbDaRipetere_;
    QPushButton* cmdAddRipetere_;
    QLabel* lbArgomento_;
    QLabel* lbQuesito_;
    std::array<QWidget*, 5> picBoxRisposta_{};
    std::array<QWidget*, 5> picRispSide_{};
    std::array<QLabel*, 5> lbLetter_{};
    std::array<QLabel*, 5> lbRisposta_{};
    QTimer* timUI_;
    QTimer* timCountDown_;

    AnswerBoxes boxes_;
    bool small_ = false;
    std::array<int, 5> answerState_{-1, -1, -1, -1, -1};

    std::unique_ptr<TestRun> run_;
    CountDown countDown_{0, 0};
    int nLenQuesito_ = 0;
    bool closing_ = false;
    int pressedAnswer_ = -1; // the answer box the left button went down on
};

} // namespace sq
