// The progress window: shown modally for one piece of long work, runs it as soon as it is
// first shown and closes itself when the work returns. The wait cursor stays on meanwhile
// unless the work may be cancelled.
#pragma once

#include "platform/IModalProcess.h"

#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;

namespace sq {

class frmModal : public QDialog {
    Q_OBJECT
public:
    explicit frmModal(IModalProcess& process, QWidget* parent = nullptr);
    ~frmModal() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Run();

    IModalProcess& process_;
    QLabel* lbText_;
    QPushButton* cmdAnnulla_;
    bool firstActivation_ = true;
    bool finished_ = false;
    bool waitCursor_ = false;
};

// Shows a fresh progress window for `process` and returns when the work is done. An error
// raised by the work ends the run; the window is gone either way.
void RunModalProcess(IModalProcess& process, QWidget* parent = nullptr);

} // namespace sq
