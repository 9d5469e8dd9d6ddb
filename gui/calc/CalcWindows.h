#pragma once
// The shop calculator windows of the "&Cnc" menu and the toolbar. Each is made on
// first use and hidden, not destroyed, when closed; opening it again shows it with
// its last values and the units of the active machine, which the caller's context
// provider gives.

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "app/QtUi.h"
#include "base/FormModel.h"

namespace lathpad {

class CncCalculatorWindow;
class SfmWindow;
class CenterDrillWindow;
class NoseRadiusWindow;
class TriangleWindow;
class TapDrillWindow;
class DrillChartWindow;
class PartsWindow;

class CalcWindows : public QObject {
    Q_OBJECT
  public:
    // The windows belong to `parent` (the main window) and stay above it; `context`
    // gives the surroundings of the moment a window opens.
    CalcWindows(QWidget* parent, std::function<FormContext()> context);
    ~CalcWindows() override;

    CncCalculatorWindow* openCalculator();
    CenterDrillWindow* openCenterDrill();
    NoseRadiusWindow* openNoseRadius();
    SfmWindow* openSfm();
    TapDrillWindow* openTapDrill();
    TriangleWindow* openTriangle();
    DrillChartWindow* openDrillChart();
    PartsWindow* openParts();

  signals:
    // A calculator's new result for the "Info" panel.
    void statusChanged(const QString& status);

  private:
    template <typename Window>
    Window* open(QPointer<Window>& window);

    QWidget* parent_;
    std::function<FormContext()> context_;
    QtUi ui_;
    QPointer<CncCalculatorWindow> calculator_;
    QPointer<CenterDrillWindow> centerDrill_;
    QPointer<NoseRadiusWindow> noseRadius_;
    QPointer<SfmWindow> sfm_;
    QPointer<TapDrillWindow> tapDrill_;
    QPointer<TriangleWindow> triangle_;
    QPointer<DrillChartWindow> drillChart_;
    QPointer<PartsWindow> parts_;
};

}  // namespace lathpad
