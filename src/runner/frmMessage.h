// The feedback window shown after every answer: right, or which letter was right.
#pragma once

#include <QDialog>
#include <QPointer>

class QFrame;
class QLabel;
class QPushButton;

namespace sq {

class frmMessage : public QDialog {
public:
    explicit frmMessage(QWidget* parent = nullptr);

    // The runner window, used only to place this one; not owned.
    QWidget* MainForm() const { return mainForm_; }
    void SetMainForm(QWidget* form) { mainForm_ = form; }
    int RispostaCorretta() const { return rispostaCorretta_; }
    void SetRispostaCorretta(int risposta) { rispostaCorretta_ = risposta; }
    int RispostaData() const { return rispostaData_; }
    void SetRispostaData(int risposta) { rispostaData_ = risposta; }

    void setVisible(bool visible) override;
    void done(int result) override;

private:
    // The caller sets the properties after construction, so the texts wait for the showing.
    void Carica();

    QPointer<QWidget> mainForm_;
    int rispostaCorretta_ = 0;
    int rispostaData_ = 0;
    bool caricato_ = false;

    QFrame* picBand_ = nullptr;
    QLabel* lbRiga1_ = nullptr;
    QLabel* lbRiga2_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
};

} // namespace sq
