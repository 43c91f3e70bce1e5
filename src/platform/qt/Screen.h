// Screen metrics in the windows' own unit, the twip (1/1440 inch), and the pointer position
// behind a seam.
#pragma once

#include <QPoint>
#include <QRect>
#include <optional>

class QWidget;

namespace sq {

// Twips per pixel of the primary screen, from its logical DPI (15 at 96 DPI).
double TwipsPerPixelX();
double TwipsPerPixelY();

int TwipsToPixelsX(double twips);
int TwipsToPixelsY(double twips);
QRect TwipsToPixels(int left, int top, int width, int height);
// Gives a control its design geometry, in twips.
void PlaceTwips(QWidget* widget, int left, int top, int width, int height);

// The screen's available height in pixels.
int ScreenHeightPixels();

// The pointer in global pixels; tests fix it.
QPoint PointerPosition();
void FixPointerPosition(std::optional<QPoint> position);

} // namespace sq
