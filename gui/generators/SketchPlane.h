#pragma once
// The generator sketches are drawn on a fixed plane that is scaled to the widget,
// keeping its proportions (circles stay round) and centred in the spare room.

#include <QPainter>
#include <QString>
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

// A generator's sketch, which draws the element of the focused field thick.
class FieldSketch : public QWidget {
  public:
    FieldSketch(int minimumWidth, int minimumHeight, QWidget* parent) : QWidget(parent) {
        setMinimumSize(minimumWidth, minimumHeight);
    }
    // `key`: the key of the focused field, or empty.
    void setHighlight(const QString& key) {
        highlight_ = key;
        update();
    }
    const QString& highlight() const { return highlight_; }

  private:
    QString highlight_;
};

}  // namespace lathpad
