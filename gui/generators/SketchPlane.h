#pragma once
// The generator sketches are drawn on a fixed plane that is scaled to the widget,
// keeping its proportions (circles stay round) and centred in the spare room.

#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace lathpad {

inline void ScaleToPlane(QPainter& painter, const QWidget& widget, double planeWidth,
                         double planeHeight) {
    const double scale = std::min(widget.width() / planeWidth, widget.height() / planeHeight);
    painter.translate((widget.width() - planeWidth * scale) / 2,
                      (widget.height() - planeHeight * scale) / 2);
    painter.scale(scale, scale);
}

}  // namespace lathpad
