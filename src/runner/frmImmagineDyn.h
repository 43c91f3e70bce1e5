// The picture viewer: the GIF that belongs to a question, with the window fitted around it.
#pragma once

#include "bank/cQuesito.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace sq {

class frmImmagineDyn : public QDialog {
public:
    explicit frmImmagineDyn(QWidget* parent = nullptr);

    const QuesitoPtr& Quesito() const { return quesito_; }
    void SetQuesito(QuesitoPtr quesito) { quesito_ = std::move(quesito); }

    void setVisible(bool visible) override;
    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CaricaImmagine();
    void AdattaFinestra();

    QuesitoPtr quesito_;
    bool caricato_ = false;

    QLabel* picImg_ = nullptr;
    QPushButton* cmdChiudi_ = nullptr;
};

} // namespace sq
