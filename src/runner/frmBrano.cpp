#include "runner/frmBrano.h"

#include "platform/qt/QtText.h"
#include "platform/qt/Screen.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <utility>

namespace sq {

namespace {

// Display texts break lines with CR LF; the editor wants bare line feeds.
QString AsPlainText(const std::string& text) {
    QString shown = ToQString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QChar(u'\r'), QChar(u'\n'));
    return shown;
}

} // namespace

frmBrano::frmBrano(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("Brano / Spiegazione"));
    setFixedSize(TwipsToPixelsX(8745), TwipsToPixelsY(5340));

    // Left editable on purpose: the reader may mark up the text, which is dropped on closing.
    txtTesto_ = new QPlainTextEdit(this);
    txtTesto_->setObjectName(QStringLiteral("txtTesto"));
    txtTesto_->setGeometry(TwipsToPixels(60, 90, 8595, 4695));
    txtTesto_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtTesto_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtTesto_->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    cmdChiudi_ = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdChiudi_->setObjectName(QStringLiteral("cmdChiudi"));
    cmdChiudi_->setGeometry(TwipsToPixels(7020, 4860, 1665, 435));
    // Enter belongs to the text box; only Esc closes from the keyboard.
    cmdChiudi_->setAutoDefault(false);
    connect(cmdChiudi_, &QPushButton::clicked, this, &QDialog::reject);

    txtTesto_->setFocus();
}

void frmBrano::setVisible(bool visible) {
    if (visible && !caricato_) {
        caricato_ = true;
        Carica();
    }
    QDialog::setVisible(visible);
}

void frmBrano::done(int result) {
    quesito_.reset();
    QDialog::done(result);
}

void frmBrano::Carica() {
    CentreOnScreen(this);
    if (!quesito_) {
        return;
    }

    QString testo;
    if (!quesito_->Hint.empty()) {
        testo = AsPlainText(quesito_->VisualHint()) + QStringLiteral("\n\n");
        setWindowTitle(QStringLiteral("Spiegazione"));
    }
    if (!quesito_->Brano.empty()) {
        testo += AsPlainText(quesito_->VisualBrano());
        setWindowTitle(QStringLiteral("Brano"));
    }
    txtTesto_->setPlainText(testo);
}

} // namespace sq
