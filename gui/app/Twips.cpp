#include "app/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace lathpad {

namespace {
constexpr double kTwipsPerInch = 1440.0;
}

double PixelsPerTwip() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return (screen ? screen->logicalDotsPerInch() : 96.0) / kTwipsPerInch;
}

int TwipsToScreenPixels(double twips) { return static_cast<int>(twips * PixelsPerTwip()); }

void ApplyWindowPlace(QWidget& window, const WindowPlace& place) {
    window.move(TwipsToScreenPixels(place.left), TwipsToScreenPixels(place.top));
    window.resize(TwipsToScreenPixels(place.width), TwipsToScreenPixels(place.height));
}

WindowPlace WindowPlaceOf(const QWidget& window) {
    const double scale = PixelsPerTwip();
    const QRect frame = window.geometry();
    return WindowPlace{std::round(window.pos().x() / scale), std::round(window.pos().y() / scale),
                       std::round(frame.height() / scale), std::round(frame.width() / scale)};
}

}  // namespace lathpad
