#include "platform/qt/frmModal.h"

#include "platform/qt/Fonts.h"
#include "platform/qt/QtText.h"
#include "platform/qt/Screen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <utility>

namespace sq {

frmModal::frmModal(IModalProcess& process, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), process_(process) {
    setObjectName("frmModal");
    setModal(true);
    const std::string caption = process_.WindowCaption();
    setWindowTitle(caption.empty() ? QStringLiteral("Attendere prego.") : ToQString(caption));
    setFixedSize(TwipsToPixelsX(7110), TwipsToPixelsY(450));

    lbText_ = new QLabel(this);
    lbText_->setObjectName("lbText");
    lbText_->setFont(DesignFont("Arial", 11.25, true));
    const std::string text = process_.WindowText();
    lbText_->setText(text.empty() ? QStringLiteral("Elaborazione in corso...") : ToQString(text));
    cmdAnnulla_ = new QPushButton(QStringLiteral("Annulla"), this);
    cmdAnnulla_->setObjectName("cmdAnnulla");
    cmdAnnulla_->setVisible(false);
    connect(cmdAnnulla_, &QPushButton::clicked, this, [this] {
        try {
            process_.Abort();
        } catch (...) {
            // An error of the cancel request is of no interest to the user.
        }
    });
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 2, 8, 2);
    row->addWidget(lbText_, 1);
    row->addWidget(cmdAnnulla_);

    CentreOnScreen(this);
    if (!process_.AbortAllowed()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        waitCursor_ = true;
    }
}

frmModal::~frmModal() {
    if (waitCursor_) {
        QApplication::restoreOverrideCursor();
    }
}

void frmModal::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (std::exchange(firstActivation_, false)) {
        cmdAnnulla_->setVisible(process_.AbortAllowed());
        cmdAnnulla_->setEnabled(process_.AbortAllowed());
        // Run once the window has painted, from the event loop of exec().
        QTimer::singleShot(0, this, &frmModal::Run);
    }
}

void frmModal::Run() {
    QApplication::processEvents();
    try {
        process_.Execute();
    } catch (...) {
        // The opener looks at what was built; the window only has to be gone.
    }
    finished_ = true;
    accept();
}

void frmModal::closeEvent(QCloseEvent* event) {
    // The user cannot close it: it goes when the work is done.
    if (!finished_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmModal::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && !finished_) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void RunModalProcess(IModalProcess& process, QWidget* parent) {
    frmModal window(process, parent);
    window.exec();
}

} // namespace sq
