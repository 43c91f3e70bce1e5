// The first import window: the user says whether the official PDF files are already in a
// folder or should be downloaded, and goes on to the window for that way.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace sq {

class frmImporta : public QDialog {
    Q_OBJECT
public:
    explicit frmImporta(QWidget* parent = nullptr);

    void reject() override { close(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Choose(int modo);
    void Avanti();

    QRadioButton* optModo_[2];
    QLabel* lbRiga1_[2];
    QLabel* lbRiga2_[2];
    QLineEdit* text1_;
    QPushButton* cmdAvanti_;
    QPushButton* cmdEsci_;
};

} // namespace sq
