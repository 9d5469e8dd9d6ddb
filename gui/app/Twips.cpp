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

QRect ScreenRectOf(const WindowPlace& place) {
    return QRect(TwipsToScreenPixels(place.left), TwipsToScreenPixels(place.top),
                 TwipsToScreenPixels(place.width), TwipsToScreenPixels(place.height));
}

WindowPlace WindowPlaceOf(const QRect& screenRect) {
    const double scale = PixelsPerTwip();
    return WindowPlace{std::round(screenRect.left() / scale), std::round(screenRect.top() / scale),
                       std::round(screenRect.height() / scale),
                       std::round(screenRect.width() / scale)};
}

void ApplyWindowPlace(QWidget& window, const WindowPlace& place) {
    const QRect rect = ScreenRectOf(place);
    window.move(rect.topLeft());
    window.resize(rect.size());
}

WindowPlace WindowPlaceOf(const QWidget& window) {
    return WindowPlaceOf(QRect(window.pos(), window.geometry().size()));
}

void PlaceMainWindow(QWidget& window, const SettingsStore& store, const WindowPlace& stored) {
    const SettingKey position = settings::Position;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!store.read(position.section, position.key, "").empty() || !screen) {
        ApplyWindowPlace(window, stored);
        return;
    }
    const QRect area = screen->availableGeometry();
    QRect rect(QPoint(0, 0), area.size() * FirstStartScreenShare);
    rect.moveCenter(area.center());
    window.resize(rect.size());
    window.move(rect.topLeft());
}

}  // namespace lathpad
