// The text viewer: a question's explanation and reading passage.
#pragma once

#include "bank/cQuesito.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace sq {

class frmBrano : public QDialog {
public:
    explicit frmBrano(QWidget* parent = nullptr);

    const QuesitoPtr& Quesito() const { return quesito_; }
    void SetQuesito(QuesitoPtr quesito) { quesito_ = std::move(quesito); }

    void setVisible(bool visible) override;
    void done(int result) override;

private:
    void Carica();

    QuesitoPtr quesito_;
    bool caricato_ = false;

    QPlainTextEdit* txtTesto_ = nullptr;
    QPushButton* cmdChiudi_ = nullptr;
};

} // namespace sq
