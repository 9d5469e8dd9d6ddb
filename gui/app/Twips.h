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

// The main window's place at start-up: the stored place, or on the first start (no
// place stored yet) most of the screen, centred, rather than the small stored default.
void PlaceMainWindow(QWidget& window, const SettingsStore& store, const WindowPlace& stored);
// The first start's share of the screen's free area, in each direction.
inline constexpr double FirstStartScreenShare = 0.8;

}  // namespace lathpad
