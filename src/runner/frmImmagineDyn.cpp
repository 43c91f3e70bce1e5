#include "runner/frmImmagineDyn.h"

#include "platform/Places.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/Screen.h"
#include "runner/PictureFile.h"
#include "runner/PictureViewerLayout.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <cmath>
#include <string>

namespace sq {

namespace {

int PixelsToTwipsX(int pixels) {
    return static_cast<int>(std::lround(pixels * TwipsPerPixelX()));
}
int PixelsToTwipsY(int pixels) {
    return static_cast<int>(std::lround(pixels * TwipsPerPixelY()));
}

} // namespace

frmImmagineDyn::frmImmagineDyn(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("Immagine"));

    picImg_ = new QLabel(this);
    picImg_->setObjectName(QStringLiteral("picImg"));
    picImg_->setGeometry(TwipsToPixels(60, 60, 4080, 4500));
    picImg_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cmdChiudi_ = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdChiudi_->setObjectName(QStringLiteral("cmdChiudi"));
    cmdChiudi_->setGeometry(TwipsToPixels(90, 0, 1665, 435));
    connect(cmdChiudi_, &QPushButton::clicked, this, &QDialog::reject);

    AdattaFinestra();
}

void frmImmagineDyn::setVisible(bool visible) {
    if (visible && !caricato_) {
        caricato_ = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            move(screen->geometry().topLeft() + QPoint(TwipsToPixelsX(1245), TwipsToPixelsY(1635)));
        }
        CaricaImmagine();
    }
    QDialog::setVisible(visible);
}

void frmImmagineDyn::done(int result) {
    quesito_.reset();
    QDialog::done(result);
}

void frmImmagineDyn::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    AdattaFinestra();
}

// A picture that is missing or does not read leaves the box empty at its design size, unreported;
// so does anything that is not a regular file, and a picture too large to be a real one.
void frmImmagineDyn::CaricaImmagine() {
    if (!quesito_) {
        return;
    }
    const auto path = PicturePath("dom" + std::to_string(quesito_->IDGazzetta) + ".gif");
    std::string bytes;
    QImage picture;
    if (ReadPictureFile(path, bytes)) {
        QByteArray data =
            QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QSize size = reader.size();
        if (PictureSizeAllowed(size.width(), size.height())) {
            picture = reader.read();
        }
    }
    if (!picture.isNull()) {
        const QPixmap pixmap = QPixmap::fromImage(picture);
        picImg_->setPixmap(pixmap);
        picImg_->resize(pixmap.size());
    }
    AdattaFinestra();
}

void frmImmagineDyn::AdattaFinestra() {
    const PictureViewerSize size =
        sq::AdattaFinestra(PixelsToTwipsX(picImg_->width()), PixelsToTwipsY(picImg_->height()),
                           PixelsToTwipsY(cmdChiudi_->height()));
    // Fixing the size to what it already is sends no resize, so this cannot recurse.
    setFixedSize(TwipsToPixelsX(size.windowWidth), TwipsToPixelsY(size.windowHeight));
    cmdChiudi_->move(cmdChiudi_->x(), TwipsToPixelsY(size.buttonTop));
}

} // namespace sq
