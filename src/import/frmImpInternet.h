// The download window: fetches every expected official file from the publisher's server into
// the "Doc" folder beside the program, with a progress bar, then hands over to the conversion.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace sq {

class frmImpInternet : public QDialog {
    Q_OBJECT
public:
    explicit frmImpInternet(QWidget* parent = nullptr);

    void reject() override {
        if (!working_) {
            close();
        }
    }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Avanti();

    QLabel* lbHeader_;
    QLabel* lbStato_;
    QLabel* lbProgress_;
    QProgressBar* pbPro_;
    QPushButton* cmdAvanti_;
    QPushButton* cmdEsci_;
    bool working_ = false;
};

} // namespace sq
