// The setup window, the trainer's home: topic, order, number of questions, time limit, answer
// order and colours; start, resume, statistics, print, quit. The choices are remembered per
// user and restored every time a fresh setup window is shown.
#pragma once

#include "platform/IModalProcess.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;

namespace sq {

class frmStart : public QWidget, public IModalProcess {
    Q_OBJECT
public:
    explicit frmStart(QWidget* parent = nullptr);

    // Starts a test (or, in print mode, hands it to the print wizard).
    void StartTest(bool printMode);
    // Closes this window 10 ms from now and shows a fresh one.
    void RestartSetupWindow();

    // The progress window's work: log the settings and build the test.
    std::string WindowText() const override { return "Estrazione quesiti in corso..."; }
    void Execute() override;

signals:
    // The hand-overs to other windows; the trainer's navigation connects them, so this window
    // knows nothing of the windows that sit above it.
    void TestReady();     // the test in g_oQuesiti is built: the test window takes over
    void RestartWanted(); // this window has closed: a fresh one takes its place
    void ProgramEnds();   // the user closed this window: the program ends
    void ProgressWanted(QWidget* parent); // "Andamento..." in the statistics window

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void FirstActivation();
    void SelectArea();
    void FillTopicList(const std::string& bankFile);
    void LoadPreferences();
    void SavePreferences();
    void UpdateOrderControls();
    void ResumeSavedTest();
    void ShowStatistics();
    std::vector<std::string> TopicEntries() const;
    // Hands over to the next window; this one closes without ending the program.
    void CloseForNextWindow();

    QListWidget* lstArgomenti_;
    QLabel* lbArgomenti_;
    QComboBox* cbOrdine_;
    QComboBox* cbNumero_;
    QLineEdit* txtNumeroIniziale_;
    QLabel* lbHdrNumeroIniziale_;
    QPushButton* ckAbilitaTempo_;
    QWidget* picBack_;
    QLineEdit* txtOre_;
    QLineEdit* txtMin_;
    QCheckBox* ckDontMixAnswers_;
    QCheckBox* ckRecordBad_;
    QCheckBox* ckLowerCase_;
    QComboBox* cbTema_;
    QLabel* lbSelezioneArea_;
    QRadioButton* optArea0_;
    QRadioButton* optArea1_;
    QPushButton* cmdInizia_;
    QPushButton* cmdStampa_;
    QPushButton* cmdCarica_;
    QPushButton* cmdStatistiche_;
    QPushButton* cmdEsci_;
    QTimer* timRestarter_;
    QTimer* timLanciaStampa_;

    bool firstActivation_ = true;
    bool skipSaving_ = false;
    bool handingOver_ = false;
};

} // namespace sq
