#include <gtest/gtest.h>

#include <filesystem>

#include "base/FileMessages.h"
#include "calc/CenterDrillForm.h"
#include "calc/NoseRadiusForm.h"
#include "calc/SfmForm.h"
#include "calc/TriangleForm.h"
#include "core/calc/CalcTestSupport.h"

using namespace lathpad;
using lathpad::test::CalcDataTest;

namespace {

// ---- Speed and feed ----

class SfmFormTest : public lathpad::test::FormTest {};

TEST_F(SfmFormTest, SpindleSpeedFromSurfaceSpeed) {
    SfmForm form(ui, context);
    form.enterField(SfmForm::DiameterField, "1");
    form.enterField(SfmForm::SurfaceSpeedField, "300");
    EXPECT_EQ(form.field(SfmForm::SpindleSpeedField),
              "1145");  // 12 * 300 / 3.14157 = 1145.9, whole part
    EXPECT_EQ(form.field(SfmForm::SurfaceSpeedField), "300");
}

TEST_F(SfmFormTest, SpindleSpeedIsLimitedAndSurfaceSpeedRewritten) {
    SfmForm form(ui, context);
    form.enterField(SfmForm::DiameterField, ".1");
    form.enterField(SfmForm::SurfaceSpeedField, "800");
    EXPECT_EQ(form.field(SfmForm::SpindleSpeedField), "20000");
    EXPECT_EQ(form.field(SfmForm::SurfaceSpeedField), "524");
}

TEST_F(SfmFormTest, SurfaceSpeedAbove2000IsTakenAs2000) {
    SfmForm form(ui, context);
    form.enterField(SfmForm::DiameterField, "1");
    form.enterField(SfmForm::SurfaceSpeedField, "3000");
    EXPECT_EQ(form.field(SfmForm::SpindleSpeedField), "7639");  // 12 * 2000 / 3.14157
    EXPECT_EQ(form.field(SfmForm::SurfaceSpeedField), "3000");
}

TEST_F(SfmFormTest, DiameterChangeRecomputesFromWhatIsKnown) {
    SfmForm form(ui, context);
    form.enterField(SfmForm::SpindleSpeedField, "500");
    EXPECT_EQ(form.field(SfmForm::SurfaceSpeedField),
              "");  // no diameter yet: V re-formatted, nothing computed
    form.enterField(SfmForm::DiameterField, "2");
    EXPECT_EQ(form.field(SfmForm::SurfaceSpeedField), "262");  // 3.14157 * 2 * 500 / 12 = 261.8
    form.enterField(SfmForm::DiameterField, "4");
    EXPECT_EQ(form.field(SfmForm::SpindleSpeedField),
              "250");  // now from V = 262: 12 * 262 / (3.14157 * 4) = 250.2
}

TEST_F(SfmFormTest, FeedsAndCuttingTime) {
    SfmForm form(ui, context);
    form.enterField(SfmForm::DiameterField, "1");
    form.enterField(SfmForm::SpindleSpeedField, "1000");
    form.enterField(SfmForm::FeedPerRevolutionField, ".005");
    EXPECT_EQ(form.field(SfmForm::FeedPerMinuteField), "5.");
    form.enterField(SfmForm::CutLengthField, "2");
    EXPECT_EQ(form.timeLabel(), "Sec= 24.");
    form.enterField(SfmForm::FeedPerMinuteField, "10");
    EXPECT_EQ(form.field(SfmForm::FeedPerRevolutionField), ".01");
    EXPECT_EQ(form.field(SfmForm::FeedPerMinuteField), "10");
    EXPECT_EQ(form.output(), "Sec= 12.");
}

TEST_F(SfmFormTest, FeedFromSurfaceFinishAndNoseRadius) {
    SfmForm form(ui, context);
    form.enterField(SfmForm::DiameterField, "1");
    form.enterField(SfmForm::SpindleSpeedField, "1000");
    form.enterField(SfmForm::SurfaceFinishField, "32");
    EXPECT_EQ(form.field(SfmForm::FeedPerRevolutionField), "");  // the radius is still missing
    form.enterField(SfmForm::NoseRadiusField, ".03");
    EXPECT_EQ(form.field(SfmForm::FeedPerRevolutionField), ".0044");  // sqrt(32 * .03 * 20) / 1000
    EXPECT_EQ(form.field(SfmForm::FeedPerMinuteField), "4.4");
}

TEST_F(SfmFormTest, CloseReportsInTheMachineUnits) {
    SfmForm inch(ui, context);
    inch.enterField(SfmForm::DiameterField, "1");
    inch.enterField(SfmForm::SurfaceSpeedField, "300");
    inch.enterField(SfmForm::FeedPerRevolutionField, ".01");
    inch.run(SfmForm::CloseCommand);
    EXPECT_EQ(inch.status(), "RPM 1145  SFM 300  IPR .01  IPM 11.45");
    EXPECT_EQ(inch.caption(), "Sfm-Rpm Info.");
    EXPECT_EQ(inch.fieldCaption(SfmForm::SurfaceSpeedField), "&SFM");

    context.MetricUnits = 1;
    SfmForm metric(ui, context);
    metric.enterField(SfmForm::DiameterField, "50");
    metric.enterField(SfmForm::SurfaceSpeedField, "200");
    EXPECT_EQ(metric.field(SfmForm::SpindleSpeedField), "1273");  // 1000 * 200 / (3.14157 * 50)
    metric.enterField(SfmForm::FeedPerRevolutionField, ".2");
    metric.closeWindow();
    EXPECT_EQ(metric.status(), "RPM 1273  SMM 200  MPR .2  MPM 254.6");
    metric.activate();
    EXPECT_EQ(metric.caption(), "Sfm-Rpm Info. in Metric");
    EXPECT_EQ(metric.fieldCaption(SfmForm::FeedPerMinuteField), "Feed M&PM");
}

TEST_F(SfmFormTest, CommaLocaleReadsEitherAndShowsComma) {
    context.DecimalSeparator = ',';
    SfmForm form(ui, context);
    form.enterField(SfmForm::DiameterField, "1.5");
    EXPECT_EQ(form.field(SfmForm::DiameterField), "1,5");
    form.enterField(SfmForm::SurfaceSpeedField, "300");
    EXPECT_EQ(form.field(SfmForm::SpindleSpeedField), "763");  // 12 * 300 / (3.14157 * 1.5)
    form.enterField(SfmForm::FeedPerRevolutionField, ",01");
    EXPECT_EQ(form.field(SfmForm::FeedPerMinuteField), "7,63");
}

TEST_F(SfmFormTest, NonNumericFieldsReadAsZero) {
    SfmForm form(ui, context);
    form.enterField(SfmForm::DiameterField, "abc");
    form.enterField(SfmForm::SurfaceSpeedField, "300");
    form.enterField(SfmForm::FeedPerMinuteField, "x");
    EXPECT_EQ(form.field(SfmForm::SpindleSpeedField), "");
    EXPECT_EQ(form.field(SfmForm::FeedPerRevolutionField), "");
}

// ---- Nose radius ----

TEST(NoseRadiusFormTest, CompensationForAnAngle) {
    ScriptedUi ui;
    FormContext context;
    NoseRadiusForm form(ui, context);
    form.enterField(NoseRadiusForm::NoseRadiusField, ".0312");
    EXPECT_EQ(form.result(), "");  // no angle yet
    EXPECT_EQ(form.status(), "");
    form.enterField(NoseRadiusForm::AngleField, "45");
    EXPECT_EQ(form.result(), "Radius Comp = U-.0366 W.0183");
    EXPECT_EQ(form.status(), "Radius Comp = U-.0366 W.0183");
    form.enterField(NoseRadiusForm::AngleField, "0");
    EXPECT_EQ(form.status(), "Radius Comp = U-.0366 W.0183");

    context.MetricUnits = 1;
    form.setContext(context);
    form.activate();
    EXPECT_EQ(form.caption(), "Tool Nose Radius in Metric");
    form.setField(NoseRadiusForm::AngleField, "45");
    form.enterField(NoseRadiusForm::NoseRadiusField, ".8");
    EXPECT_EQ(form.status(), "Radius Comp = U-.937 W.469");
}

// ---- Right triangle ----

class TriangleFormTest : public lathpad::test::FormTest {
  protected:
    void set(TriangleForm& form,
             std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [key, text] : values) form.setField(key, text);
    }
    std::string all(const TriangleForm& form) {
        std::string text;
        for (const auto& [key, value] : form.fields()) text += key + "=" + value + " ";
        return text;
    }
};

TEST_F(TriangleFormTest, SolvesFromOneAngleAndOneSideOrTwoSides) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> given;
        const char* solved;
    };
    const Case cases[] = {
        {{{TriangleForm::AngleBField, "30"}, {TriangleForm::SideAField, "2"}},
         "B=30. C=60. a=2. b=1. c=1.7321 "},
        {{{TriangleForm::SideBField, "3"}, {TriangleForm::SideCField, "4"}},
         "B=36.8699 C=53.1301 a=5. b=3. c=4. "},
        {{{TriangleForm::AngleCField, "45"}, {TriangleForm::SideBField, "1"}},
         "B=45. C=45. a=1.4142 b=1. c=1. "},
        {{{TriangleForm::SideAField, "5"}, {TriangleForm::SideBField, "3"}},
         "B=36.8699 C=53.1301 a=5. b=3. c=4. "},
        {{{TriangleForm::SideAField, "5"}, {TriangleForm::SideCField, "4"}},
         "B=36.8699 C=53.1301 a=5. b=3. c=4. "},
    };
    for (const Case& c : cases) {
        TriangleForm form(ui, context);
        for (const auto& [key, text] : c.given) form.setField(key, text);
        SCOPED_TRACE(all(form));
        form.run(TriangleForm::CalculateCommand);
        EXPECT_EQ(all(form), c.solved);
    }
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(TriangleFormTest, ImpossibleTriangleShowsErrorAndKeepsFields) {
    TriangleForm form(ui, context);
    set(form, {{TriangleForm::SideAField, "2"}, {TriangleForm::SideBField, "3"}});
    form.run(TriangleForm::CalculateCommand);
    ASSERT_EQ(ui.texts(), std::vector<std::string>{"Error"});
    EXPECT_EQ(all(form), "B= C= a=2 b=3 c= ");
}

TEST_F(TriangleFormTest, LeavingAnAngleSetsTheOtherAndClearsSides) {
    TriangleForm form(ui, context);
    set(form, {{TriangleForm::SideAField, "2"},
               {TriangleForm::SideBField, "1"},
               {TriangleForm::SideCField, "1.7"}});
    form.enterField(TriangleForm::AngleBField, "30");
    EXPECT_EQ(all(form), "B=30 C=60. a= b= c= ");
    form.enterField(TriangleForm::SideAField, "2");
    EXPECT_EQ(form.field(TriangleForm::AngleCField), "60.");
    form.enterField(TriangleForm::AngleCField, "0");
    EXPECT_EQ(form.field(TriangleForm::AngleBField), "30");
}

TEST_F(TriangleFormTest, CommaLocaleAndStatusOnClose) {
    context.DecimalSeparator = ',';
    TriangleForm form(ui, context);
    set(form, {{TriangleForm::SideBField, "1,5"}, {TriangleForm::SideCField, "2"}});
    form.run(TriangleForm::CalculateCommand);
    EXPECT_EQ(form.field(TriangleForm::SideAField), "2,5");
    form.run(TriangleForm::CloseCommand);
    EXPECT_EQ(form.status(), "Trig = B=36,8699 C=53,1301 a=2,5 b=1,5 c=2,");
}

TEST_F(TriangleFormTest, MetricPatternHasThreePlaces) {
    context.MetricUnits = 1;
    TriangleForm form(ui, context);
    set(form, {{TriangleForm::AngleBField, "30"}, {TriangleForm::SideAField, "2"}});
    form.run(TriangleForm::CalculateCommand);
    EXPECT_EQ(form.field(TriangleForm::SideCField), "1.732");
}

// ---- Centre drill ----

using CenterDrillFormTest = CalcDataTest;

TEST_F(CenterDrillFormTest, ChamferDiameterAndAmount) {
    CenterDrillForm form(ui, context);
    form.enterField(CenterDrillForm::HoleDiameterField, ".125");
    form.enterField(CenterDrillForm::ChamferAmountField, ".02");
    EXPECT_EQ(form.field(CenterDrillForm::ChamferDiameterField), ".165");
    form.enterField(CenterDrillForm::ChamferDiameterField, ".2");
    EXPECT_EQ(form.field(CenterDrillForm::ChamferAmountField), ".0375");
    form.enterField(CenterDrillForm::ChamferDiameterField,
                    ".1");  // smaller than the hole: negative amounts show 0
    EXPECT_EQ(form.field(CenterDrillForm::ChamferAmountField), "0");
    form.setField(CenterDrillForm::ChamferAmountField, "");
    form.enterField(CenterDrillForm::ChamferDiameterField, ".2");
    form.setField(CenterDrillForm::ChamferAmountField, "");
    form.enterField(CenterDrillForm::HoleDiameterField, ".15");  // amount from hole and chamfer
    EXPECT_EQ(form.field(CenterDrillForm::ChamferAmountField), ".025");
    EXPECT_EQ(form.field(CenterDrillForm::ChamferDiameterField), ".2");
    form.setField(CenterDrillForm::ChamferDiameterField, "");
    form.setField(CenterDrillForm::ChamferAmountField, "");
    form.enterField(CenterDrillForm::HoleDiameterField, ".15");
    EXPECT_EQ(form.field(CenterDrillForm::ChamferDiameterField), "0");
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(CenterDrillFormTest, FittingDrillsAndDepths) {
    CenterDrillForm form(ui, context);
    ASSERT_EQ(form.drills().size(), 19u);
    form.enterField(CenterDrillForm::HoleDiameterField, ".125");
    form.enterField(CenterDrillForm::ChamferAmountField, ".02");
    // #2: tan 31 * .0781 / 2 + .0781 + tan 60 * (.165 / 2 - .0781 / 2) = .1768
    EXPECT_TRUE(form.status().starts_with("Cen Drill = #2=.1768  #3=")) << form.status();
    EXPECT_TRUE(form.status().ends_with("  ")) << form.status();
    for (const char* name : {"#00", "#1", "#5", "A1", "A4"})
        EXPECT_EQ(form.status().find(std::string(" ") + name + "="), std::string::npos) << name;
    for (const char* name : {"#3", "#4", "A2", "A2.5", "A3.15"})
        EXPECT_NE(form.status().find(std::string(" ") + name + "="), std::string::npos) << name;

    std::vector<std::string> lines = form.tableLines();
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[0], "Cen#   Body  Pilot-An Pilot-Dia Pilot-Len Ch-An  Depth");
    EXPECT_EQ(lines[4], " #2    .1875   118     .0781     .0781     60  =.1768");
    EXPECT_EQ(lines[1], " #00   .125    118     .025      .03       60");
}

TEST_F(CenterDrillFormTest, RecordsFollowTheMachineUnits) {
    context.MetricUnits = 1;
    CenterDrillForm form(ui, context);
    EXPECT_EQ(form.caption(), "Center Drill Info. in Metric");
    const CenterDrill& inchDrill = form.drills()[3];
    EXPECT_EQ(inchDrill.name, "#2");
    EXPECT_EQ(inchDrill.body, "4.763");
    EXPECT_EQ(inchDrill.pilotDia, "1.984");
    const CenterDrill& metricDrill = form.drills()[13];
    EXPECT_EQ(metricDrill.name, "A2");
    EXPECT_EQ(metricDrill.body, "5");

    context.MetricUnits = 0;
    form.setContext(context);
    form.activate();
    EXPECT_EQ(form.caption(), "Center Drill Info.");
    EXPECT_EQ(form.drills()[13].body, ".1969");
    EXPECT_EQ(form.drills()[3].body, ".1875");
}

TEST_F(CenterDrillFormTest, DepthFormula) {
    // 90 degree pilot, 90 degree chamfer: tip d/2, then (C - d) / 2 more.
    CenterDrill drill{"X", "1", "90", ".2", ".1", "90"};
    EXPECT_NEAR(CenterDrillDepth(drill, .6), .1 + .1 + .2, 1e-9);
    // Angles are taken to whole degrees.
    CenterDrill rounded{"X", "1", "89.6", ".2", ".1", "90.4"};
    EXPECT_NEAR(CenterDrillDepth(rounded, .6), .4, 1e-9);
}

TEST_F(CenterDrillFormTest, DataFileProblems) {
    removeFile("CEN-INFO.TXT");
    {
        CenterDrillForm form(ui, context);
        ASSERT_EQ(ui.shown().size(), 1u);
        EXPECT_EQ(ui.shown()[0].message.text, path("CEN-INFO.TXT") + " is missing!");
        EXPECT_EQ(ui.shown()[0].message.title, "ERROR");
        EXPECT_EQ(ui.shown()[0].message.icon, Icon::Question);
        EXPECT_TRUE(form.drills().empty());
        EXPECT_EQ(form.tableLines().size(), 1u);
    }
    ui.clear();
    std::filesystem::create_directory(folder_ / "CEN-INFO.TXT");
    {
        CenterDrillForm form(ui, context);
        EXPECT_EQ(ui.texts(), std::vector<std::string>{WithReason(
                                  "Can't read the data file!",
                                  "cannot read " + path("CEN-INFO.TXT") + ": Is a directory")});
    }
    std::filesystem::remove(folder_ / "CEN-INFO.TXT");
    ui.clear();
    writeFile("CEN-INFO.TXT", "no sections here\r\n#1,.125,118\r\n");
    {
        CenterDrillForm form(ui, context);
        EXPECT_EQ(ui.texts(), std::vector<std::string>{"Can't read the data file!"});
        EXPECT_TRUE(form.drills().empty());
    }
}

TEST_F(CenterDrillFormTest, DamagedAndRenamedFilesLoadWhatTheyCan) {
    removeFile("CEN-INFO.TXT");
    using namespace std::string_literals;
    std::string bytes = "[INCH]\r\n#9,1,118,.4\r\n,1,2,3,4,5\r\n\x01\xff\x00 garbage,,,\r\n"s;
    bytes +=
        std::string(5000, ',') + "\r\n[METRIC]\r\nM1,6,118,2.5,3,60\r\n[END]\r\nZ,1,1,1,1,1\r\n";
    writeFile("cen-info.txt", bytes);
    CenterDrillForm form(ui, context);
    EXPECT_TRUE(ui.shown().empty());
    ASSERT_EQ(form.drills().size(), 3u);  // the empty names are skipped
    EXPECT_EQ(form.drills()[0].name, "#9");
    EXPECT_EQ(form.drills()[0].pilotLen, "");
    EXPECT_EQ(form.drills()[2].name, "M1");
    EXPECT_EQ(form.drills()[2].body, ".2362");
    form.enterField(CenterDrillForm::HoleDiameterField, "1");
    EXPECT_EQ(form.tableLines().size(), 4u);
}

TEST_F(CenterDrillFormTest, AtMost51Records) {
    std::string bytes = "[INCH]\r\n";
    for (int i = 0; i < 60; ++i) bytes += "#" + std::to_string(i) + ",.5,118,.1,.1,60\r\n";
    writeFile("CEN-INFO.TXT", bytes + "[END]\r\n");
    CenterDrillForm form(ui, context);
    EXPECT_EQ(form.drills().size(), 51u);
}

}  // namespace
