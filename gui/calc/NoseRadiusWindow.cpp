#include "calc/NoseRadiusWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "app/QtUi.h"
#include "app/Twips.h"

namespace lathpad {

namespace {

// The sketch in pixels: the nose radius, the lines' lengths from the nose.
constexpr int kNoseRadius = 30;
constexpr int kLineAbove = 70;
constexpr int kBaseLength = 110;
constexpr int kTaperLength = 60;
constexpr const char* kDiameterCaption = "U- (in diam)";
constexpr const char* kZCaption = "W";
// The result line has room for this many characters.
constexpr int kResultChars = 32;

// The room the result and the sketch take in a font.
QSize SketchSize(const QFontMetrics& metrics) {
    const int gap = metrics.averageCharWidth();
    const int width =
        std::max(metrics.averageCharWidth() * kResultChars,
                 metrics.horizontalAdvance(kDiameterCaption) + gap + 2 * kNoseRadius + kBaseLength);
    // The result line with half a line above it, a line's room, the sketch and the
    // caption below it.
    const int line = metrics.height();
    const int height = line / 2 + line + line + kLineAbove + kNoseRadius + 2 + line + gap;
    return QSize(width, height);
}

}  // namespace

NoseRadiusWindow::NoseRadiusWindow(Ui& ui, const FormContext& context, QWidget* parent)
    : CalcWindowBase(parent), model_(ui, context) {
    setObjectName("Rad");
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Tool Nose Radius=", this), 0, 0);
    grid->addWidget(addTypingEdit(model_, NoseRadiusForm::NoseRadiusField), 0, 1);
    grid->addWidget(new QLabel("Angle from X= ", this), 1, 0);
    grid->addWidget(addTypingEdit(model_, NoseRadiusForm::AngleField), 1, 1);
    grid->addWidget(addCloseButton(NoseRadiusForm::CloseCommand), 0, 2);
    const QSize room = SketchSize(fontMetrics());
    sketchArea_ = new QSpacerItem(room.width(), room.height(), QSizePolicy::MinimumExpanding,
                                  QSizePolicy::MinimumExpanding);
    grid->addItem(sketchArea_, 2, 0, 1, 3);
    resize(TwipsToScreenPixels(5200), TwipsToScreenPixels(3600));
    setWindowTitle(ToQt(model_.caption()));
}

void NoseRadiusWindow::activate() {
    model_.activate();
    setWindowTitle(ToQt(model_.caption()));
}

NoseRadiusWindow::Sketch NoseRadiusWindow::sketch() const {
    const QFontMetrics metrics = fontMetrics();
    const QRect area = sketchArea_->geometry();
    const int gap = metrics.averageCharWidth();
    Sketch sketch;
    sketch.result =
        QRect(area.left(), area.top() + metrics.height() / 2,
              std::max(metrics.horizontalAdvance(ToQt(model_.result())), 1), metrics.height());
    const QRect diameter(QPoint(0, 0), metrics.size(0, kDiameterCaption));
    sketch.nose = QPoint(area.left() + diameter.width() + gap + kNoseRadius,
                         sketch.result.bottom() + metrics.height() + kLineAbove);
    sketch.diameterCaption = diameter.translated(area.left(), sketch.nose.y() - diameter.height());
    const QRect z(QPoint(0, 0), metrics.size(0, kZCaption));
    sketch.zCaption =
        z.translated(sketch.nose.x() + kTaperLength, sketch.nose.y() + kNoseRadius + 2);
    return sketch;
}

void NoseRadiusWindow::paintEvent(QPaintEvent* event) {
    CalcWindowBase::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Sketch s = sketch();
    painter.drawText(s.result, Qt::AlignLeft | Qt::AlignVCenter, ToQt(model_.result()));

    // The tool nose on a taper: the circle touches the taper line, the shifts
    // measured from the sharp corner it would have.
    const QPointF nose = s.nose;
    const double r = kNoseRadius;
    const QPointF corner(nose.x() - r, nose.y() + r);
    painter.drawEllipse(nose, r, r);
    painter.drawLine(QPointF(corner.x(), nose.y() - kLineAbove), corner);
    painter.drawLine(corner, QPointF(nose.x() + kBaseLength, corner.y()));
    painter.drawLine(corner, QPointF(nose.x() + kTaperLength, nose.y() - kTaperLength));
    painter.drawText(s.zCaption, Qt::AlignLeft | Qt::AlignVCenter, kZCaption);
    painter.drawText(s.diameterCaption, Qt::AlignLeft | Qt::AlignVCenter, kDiameterCaption);
}

}  // namespace lathpad
