#pragma once
// Window places and sizes are kept in 1/1440 inch (twips), as the settings store them;
// the screen's logical resolution turns them into pixels and back.

#include <QRect>
#include <QWidget>

#include "base/Settings.h"

namespace lathpad {

double PixelsPerTwip();
int TwipsToScreenPixels(double twips);

// A stored place as a rectangle of screen pixels, and back.
QRect ScreenRectOf(const WindowPlace& place);
WindowPlace WindowPlaceOf(const QRect& screenRect);

// Moves (by its frame's corner) and sizes a window to a stored place, and reads its
// place for storing.
void ApplyWindowPlace(QWidget& window, const WindowPlace& place);
WindowPlace WindowPlaceOf(const QWidget& window);

}  // namespace lathpad
