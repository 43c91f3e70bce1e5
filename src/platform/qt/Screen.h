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

// The primary screen's whole height in pixels, task bar included (768 without a screen).
int ScreenHeightPixels();

// Moves a top-level window to the middle of the primary screen's free area.
void CentreOnScreen(QWidget* window);

// The pointer in global pixels; tests fix it.
QPoint PointerPosition();
void FixPointerPosition(std::optional<QPoint> position);

} // namespace sq
