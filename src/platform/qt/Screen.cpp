/*
 * Converts twips to pixels of the primary screen from its logical DPI, and places and centres
 * widgets with that conversion. It also reports the pointer position, which tests can pin in a
 * function-local static. The screen is queried on each call.
 */
#include "platform/qt/Screen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace sq {

namespace {

std::optional<QPoint>& FixedPointer() {
    static std::optional<QPoint> position;
    return position;
}

double Dpi(bool horizontal) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return 96.0;
    }
    const double dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    // With no screen, or a DPI that is not positive, 96 is used, so the divisions by DPI never
    // divide by zero.
    return dpi > 0 ? dpi : 96.0;
}

} // namespace

double TwipsPerPixelX() {
    return 1440.0 / Dpi(true);
}
double TwipsPerPixelY() {
    return 1440.0 / Dpi(false);
}

int TwipsToPixelsX(double twips) {
    // Rounds to the nearest pixel. At 96 DPI there are 15 twips per pixel: 7110 twips gives 474
    // pixels, and 100 twips gives 6.67, which rounds to 7.
    return static_cast<int>(std::lround(twips / TwipsPerPixelX()));
}
int TwipsToPixelsY(double twips) {
    return static_cast<int>(std::lround(twips / TwipsPerPixelY()));
}

QRect TwipsToPixels(int left, int top, int width, int height) {
    return {TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width),
            TwipsToPixelsY(height)};
}

void PlaceTwips(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(TwipsToPixels(left, top, width, height));
}

int ScreenHeightPixels() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 768;
}

void CentreOnScreen(QWidget* window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect centred = window->rect();
        centred.moveCenter(screen->availableGeometry().center());
        window->move(centred.topLeft());
    }
}

QPoint PointerPosition() {
    // Once a position is fixed it wins over the real cursor, until
    // FixPointerPosition(std::nullopt) clears it.
    return FixedPointer() ? *FixedPointer() : QCursor::pos();
}

void FixPointerPosition(std::optional<QPoint> position) {
    FixedPointer() = position;
}

} // namespace sq
