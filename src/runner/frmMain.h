// The test window: one question at a time, answered by click or key, put off with F3, the
// wrong-answer mark, the reveal button, the count-down and the score line. When every
// question is answered it shows the result; when it closes, for any reason, it releases the
// test and brings back a fresh setup window.
#pragma once

#include "bank/cQuesito.h"
#include "runner/RunnerLayout.h"
#include "stats/cRecordBase.h"

#include <QWidget>
#include <array>

class QLabel;
class QPushButton;
class QTimer;

namespace sq {

class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The runner's state, for those who look at it from outside (tests).
    int Posizione() const { return nPosizione_; }
    int EsatteTest() const { return nEsatteTest_; }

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
    void MostraQuesito(int posizione, bool nonContare);
    void AggiornaPunteggio(int posizione);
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
    // Statistics of a question; a file that cannot be read or written is reported once.
    cRecordSpec ReadStats(std::int32_t codice);
    void WriteStats(std::int32_t codice, const cRecordSpec& record);
    void ReportStatsFailure(const char* what, const std::exception& e);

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

    int nPosizione_ = 0;
    int nEsatteTest_ = 0;
    int nQuesitiPassati_ = 0;
    int nLenQuesito_ = 0;
    int nOreResidue_ = 0;
    int nMinutiResidui_ = 0;
    int nSecondiResidui_ = 0;
    bool statsFailureShown_ = false;
    bool closing_ = false;
};

} // namespace sq
