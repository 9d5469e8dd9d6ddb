#include "calc/CalcWindows.h"

#include "calc/CenterDrillWindow.h"
#include "calc/CncCalculatorWindow.h"
#include "calc/DrillChartWindow.h"
#include "calc/NoseRadiusWindow.h"
#include "calc/PartsWindow.h"
#include "calc/SfmWindow.h"
#include "calc/TapDrillWindow.h"
#include "calc/TriangleWindow.h"

namespace lathpad {

CalcWindows::CalcWindows(QWidget* parent, std::function<FormContext()> context)
    : QObject(parent), parent_(parent), context_(std::move(context)) {}

CalcWindows::~CalcWindows() = default;

template <typename Window>
Window* CalcWindows::open(QPointer<Window>& window) {
    const FormContext context = context_();
    if (!window) {
        window = new Window(ui_, context, parent_);
        connect(window, &Window::statusChanged, this, &CalcWindows::statusChanged);
    }
    window->open(context);
    return window;
}

CncCalculatorWindow* CalcWindows::openCalculator() { return open(calculator_); }
CenterDrillWindow* CalcWindows::openCenterDrill() { return open(centerDrill_); }
NoseRadiusWindow* CalcWindows::openNoseRadius() { return open(noseRadius_); }
SfmWindow* CalcWindows::openSfm() { return open(sfm_); }
TapDrillWindow* CalcWindows::openTapDrill() { return open(tapDrill_); }
TriangleWindow* CalcWindows::openTriangle() { return open(triangle_); }
PartsWindow* CalcWindows::openParts() { return open(parts_); }

DrillChartWindow* CalcWindows::openDrillChart() {
    // Not modal from the menu; read afresh on each opening.
    if (!drillChart_)
        drillChart_ = new DrillChartWindow(ui_, context_(), parent_);
    else if (drillChart_->isVisible())
        drillChart_->hide();
    drillChart_->show();
    drillChart_->raise();
    drillChart_->activateWindow();
    return drillChart_;
}

}  // namespace lathpad
