// The calculator windows on the offscreen platform: typing, buttons and closing
// reach the models, and results reach StatusInfo and the "Info" panel signal.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "app/AppFolder.h"
#include "base/ScriptedUi.h"
#include "calc/CalcWindows.h"
#include "calc/CenterDrillWindow.h"
#include "calc/CncCalculatorWindow.h"
#include "calc/DrillChartWindow.h"
#include "calc/NoseRadiusWindow.h"
#include "calc/PartsWindow.h"
#include "calc/SfmWindow.h"
#include "calc/TapDrillWindow.h"
#include "calc/TriangleWindow.h"

using namespace lathpad;

namespace {

// The application lives for the whole run and goes before the exit handlers do.
class QtEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

  private:
    int argc_ = 1;
    char name_[18] = "calc-windows-test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};
const auto* const kQtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

class CalcWindowsTest : public ::testing::Test {
  protected:
    void SetUp() override { context.AppFolder = PrepareAppFolder({LATHPAD_SHIPPED_DATA_DIR}); }
    // Types into a line edit as a user would: focus, keys, then Tab away.
    static void type(QLineEdit* edit, const QString& text) {
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        emit edit->editingFinished();
    }
    // The result the window last gave the "Info" panel.
    static std::string lastStatus(const QSignalSpy& status) {
        return status.isEmpty() ? std::string() : status.last().at(0).toString().toStdString();
    }
    ScriptedUi ui;
    FormContext context;
};

TEST_F(CalcWindowsTest, CalculatorWorksFromTheKeyboardAndHidesOnClose) {
    CncCalculatorWindow window(ui, context);
    window.show();
    QSignalSpy status(&window, &CalcWindowBase::statusChanged);
    QTest::keyClicks(&window, "2+3=");
    EXPECT_EQ(window.readout(), "5.");
    QTest::keyClicks(&window, "1m");
    EXPECT_EQ(window.readout(), "25.4");
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(window.readout(), "0");
    QTest::keyClicks(&window, "9");
    QTest::keyClick(&window, Qt::Key_Backspace);
    EXPECT_EQ(window.readout(), "0");

    QTest::keyClicks(&window, "6*7");
    window.findChild<QPushButton*>(CalcForm::OkCommand)->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(lastStatus(status), "Calc = 42.");
    EXPECT_EQ(status.count(), 1);

    window.show();
    EXPECT_EQ(window.readout(), "42.");  // kept while hidden
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(status.count(), 2);
}

TEST_F(CalcWindowsTest, SpeedAndFeedRecomputeWhileTyping) {
    SfmWindow window(ui, context);
    window.show();
    QSignalSpy status(&window, &CalcWindowBase::statusChanged);
    type(window.fieldEdit(SfmForm::DiameterField), "1");
    type(window.fieldEdit(SfmForm::SurfaceSpeedField), "300");
    EXPECT_EQ(window.fieldEdit(SfmForm::SpindleSpeedField)->text(), "1145");
    type(window.fieldEdit(SfmForm::FeedPerRevolutionField), ".01");
    type(window.fieldEdit(SfmForm::CutLengthField), "2");
    EXPECT_EQ(window.fieldEdit(SfmForm::FeedPerMinuteField)->text(), "11.45");
    EXPECT_EQ(window.timeLabel(), "Sec= 10.48");
    window.close();
    EXPECT_EQ(lastStatus(status), "RPM 1145  SFM 300  IPR .01  IPM 11.45");

    context.MetricUnits = 1;
    window.open(context);
    EXPECT_EQ(window.windowTitle(), "Sfm-Rpm Info. in Metric");
    window.open(context);
    EXPECT_EQ(window.windowTitle(), "Sfm-Rpm Info. in Metric");
    EXPECT_EQ(window.fieldEdit(SfmForm::SpindleSpeedField)->text(), "1145");
}

TEST_F(CalcWindowsTest, CenterDrillTableAndNoseRadius) {
    CenterDrillWindow drill(ui, context);
    drill.show();
    QSignalSpy drillStatus(&drill, &CalcWindowBase::statusChanged);
    type(drill.fieldEdit(CenterDrillForm::HoleDiameterField), ".125");
    type(drill.fieldEdit(CenterDrillForm::ChamferAmountField), ".02");
    EXPECT_EQ(drill.fieldEdit(CenterDrillForm::ChamferDiameterField)->text(), ".165");
    EXPECT_FALSE(drill.grab().isNull());  // draws the table
    EXPECT_TRUE(lastStatus(drillStatus).starts_with("Cen Drill = #2=.1768"))
        << lastStatus(drillStatus);

    NoseRadiusWindow radius(ui, context);
    radius.show();
    QSignalSpy radiusStatus(&radius, &CalcWindowBase::statusChanged);
    type(radius.fieldEdit(NoseRadiusForm::NoseRadiusField), ".0312");
    type(radius.fieldEdit(NoseRadiusForm::AngleField), "45");
    EXPECT_EQ(lastStatus(radiusStatus), "Radius Comp = U-.0366 W.0183");
    EXPECT_FALSE(radius.grab().isNull());
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(CalcWindowsTest, TriangleCalculates) {
    TriangleWindow window(ui, context);
    window.show();
    QSignalSpy status(&window, &CalcWindowBase::statusChanged);
    type(window.fieldEdit(TriangleForm::AngleBField), "30");
    EXPECT_EQ(window.fieldEdit(TriangleForm::AngleCField)->text(), "60.");
    type(window.fieldEdit(TriangleForm::SideAField), "2");
    window.findChild<QPushButton*>(TriangleForm::CalculateCommand)->click();
    EXPECT_EQ(window.fieldEdit(TriangleForm::SideCField)->text(), "1.7321");
    window.findChild<QPushButton*>(TriangleForm::CloseCommand)->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(lastStatus(status), "Trig = B=30. C=60. a=2. b=1. c=1.7321");
}

TEST_F(CalcWindowsTest, TapDrillFromACommonSize) {
    TapDrillWindow window(ui, context);
    window.show();
    QSignalSpy status(&window, &CalcWindowBase::statusChanged);
    QListWidget* inch = window.list(0);
    ASSERT_EQ(inch->count(), 47);
    EXPECT_EQ(inch->currentRow(), 0);
    QListWidgetItem* item = inch->findItems("1/4-20 UNC", Qt::MatchExactly).value(0);
    ASSERT_NE(item, nullptr);
    emit inch->itemActivated(item);
    EXPECT_EQ(window.fieldEdit(TapDrillForm::DiameterField)->text(), ".25");
    EXPECT_EQ(window.fieldEdit(TapDrillForm::PitchField)->text(), ".05");
    EXPECT_EQ(window.resultLabel(), "Tap Drill Size = .2013in / 5.113mm");
    type(window.fieldEdit(TapDrillForm::ThreadPercentField), "50");
    EXPECT_EQ(window.resultLabel(), "Tap Drill Size = .2175in / 5.525mm");
    window.close();
    EXPECT_EQ(lastStatus(status), "Tap Drill Size = .2175in / 5.525mm");
}

TEST_F(CalcWindowsTest, DrillChartSearch) {
    DrillChartWindow window(ui, context);
    window.show();
    EXPECT_EQ(window.list()->count(), 284);
    ui.addAnswer(".2");
    window.search();
    ASSERT_NE(window.list()->currentItem(), nullptr);
    EXPECT_EQ(window.list()->currentItem()->text(), "|#8    .199");
}

TEST_F(CalcWindowsTest, PartsCalculatorFocusesTheMissingValue) {
    PartsWindow window(ui, context);
    window.show();
    window.activateWindow();
    window.calc();
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"You need to set the cycle time >0 !"});
    EXPECT_EQ(window.model().focusField(), PartsForm::CycleTimeField);
    type(window.fieldEdit(PartsForm::CycleTimeField), "10");
    type(window.fieldEdit(PartsForm::PartLengthField), "1");
    ui.clear();
    window.calc();
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(ui.shown()[0].message.text.starts_with(
        "Parts including the bar load time\nat 95% efficiency"));
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(CalcWindowsTest, WindowsAreMadeOnceAndKeptWhenClosed) {
    QWidget main;
    CalcWindows windows(&main, [this] { return context; });
    QSignalSpy status(&windows, &CalcWindows::statusChanged);
    CncCalculatorWindow* calculator = windows.openCalculator();
    EXPECT_TRUE(calculator->isVisible());
    calculator->close();
    EXPECT_EQ(windows.openCalculator(), calculator);
    EXPECT_EQ(status.count(), 1);
    EXPECT_NE(windows.openSfm(), nullptr);
    EXPECT_NE(windows.openTriangle(), nullptr);
    EXPECT_NE(windows.openParts(), nullptr);
    EXPECT_EQ(windows.openSfm()->objectName(), "Sfm");
}

}  // namespace
