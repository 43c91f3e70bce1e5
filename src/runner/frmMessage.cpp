#include "runner/frmMessage.h"

#include "platform/qt/Fonts.h"
#include "platform/qt/Screen.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace sq {

namespace {

// The design face falls back to a wider one where it is not installed; a line that would run
// past the fixed window is narrowed, then made smaller, rather than cut off.
void FitLine(QLabel* label, int room) {
    label->adjustSize();
    if (label->width() <= room) {
        return;
    }
    QFont font = label->font();
    font.setStretch(QFont::SemiCondensed);
    label->setFont(font);
    label->adjustSize();
    while (label->width() > room && font.pointSizeF() > 6.0) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        label->setFont(font);
        label->adjustSize();
    }
}

} // namespace

frmMessage::frmMessage(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("Esito risposta"));
    setFixedSize(TwipsToPixelsX(2595), TwipsToPixelsY(1575));

    // The band starts left of the window and runs past its right edge, so no border shows.
    picBand_ = new QFrame(this);
    picBand_->setObjectName(QStringLiteral("picBand"));
    picBand_->setFrameShape(QFrame::NoFrame);
    picBand_->setAutoFillBackground(true);
    picBand_->setGeometry(TwipsToPixels(-390, 150, 5295, 495));

    lbRiga1_ = new QLabel(picBand_);
    lbRiga1_->setObjectName(QStringLiteral("lbRiga1"));
    lbRiga1_->setFont(DesignFont(QStringLiteral("Tahoma"), 14.25, true));
    lbRiga1_->move(TwipsToPixelsX(540), TwipsToPixelsY(60));

    lbRiga2_ = new QLabel(this);
    lbRiga2_->setObjectName(QStringLiteral("lbRiga2"));
    lbRiga2_->setFont(DesignFont(QStringLiteral("Tahoma"), 8.25, true));
    lbRiga2_->move(TwipsToPixelsX(90), TwipsToPixelsY(750));

    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setGeometry(TwipsToPixels(600, 1110, 1365, 345));
    cmdOK_->setDefault(true);
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
}

void frmMessage::setVisible(bool visible) {
    if (visible && !caricato_) {
        caricato_ = true;
        Carica();
    }
    QDialog::setVisible(visible);
}

void frmMessage::done(int result) {
    mainForm_ = nullptr;
    QDialog::done(result);
}

void frmMessage::Carica() {
    if (mainForm_) {
        const QPoint runner = mainForm_->window()->pos();
        move(runner.x() + TwipsToPixelsX(100), runner.y() + TwipsToPixelsY(3200));
    }

    const bool esatta = rispostaData_ == rispostaCorretta_;
    QPalette band = picBand_->palette();
    band.setColor(QPalette::Window, esatta ? QColor(192, 255, 192) : QColor(255, 32, 32));
    band.setColor(QPalette::WindowText, Qt::black);
    picBand_->setPalette(band);

    if (esatta) {
        lbRiga1_->setText(QStringLiteral("Risposta esatta!"));
        lbRiga2_->clear();
    } else {
        lbRiga1_->setText(QStringLiteral("Risposta errata!"));
        lbRiga2_->setText(QStringLiteral("La risposta corretta \u00E8 la '") +
                          QChar(u'@' + rispostaCorretta_) + QStringLiteral("'"));
    }
    // The first line keeps as much room on its right as on its left, so the band looks even.
    FitLine(lbRiga1_, width() - 2 * lbRiga1_->mapTo(this, QPoint(0, 0)).x());
    FitLine(lbRiga2_, width() - 2 * lbRiga2_->x());
}

} // namespace sq
