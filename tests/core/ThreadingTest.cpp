#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "base/ScriptedUi.h"
#include "generators/ThreadTable.h"
#include "generators/ThreadingForm.h"

using namespace lathpad;
using lathpad::test::Lines;

namespace {

// Entries: 1 "1/4-20 UNC" (three depths), 2 "ONE PASS", 3 "1/2-14 NPT", 4 "M10x1.5" (mm),
// 5 "BAD ORDER" (depths that go back).
constexpr const char* kThreadFile =
    "; a comment\r\n"
    "  [Threading Options] follow\r\n"
    "01,10,60,.001,.002\r\n"
    "x [INCH] x\r\n"
    "1/4-20 UNC,.25,.05,.012,.022,.0307\r\n"
    "\r\n"
    "ONE PASS,.5,.05,.0307\r\n"
    "1/2-14 NPT,.84,.0714286,.32,.03,.0571\r\n"
    "[METRIC]\r\n"
    "M10x1.5,10,1.5,.5,.92\r\n"
    "BAD ORDER,.5,.05,.02,.01\r\n"
    "[END]\r\n"
    "AFTER END,1,.1,.05\r\n";

class ThreadingFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        context.AppFolder = temp.path() + "/";
        test::WriteBytes(temp.file("THREAD.TXT"), kThreadFile);
    }

    test::TempDir temp;
    FormContext context;
    ScriptedUi ui;
};

// ---- THREAD.TXT ----

TEST(ThreadTableTest, ReadsOptionsAndLinesInMachineUnits) {
    ThreadTable inch = ParseThreadTable(kThreadFile, false);
    EXPECT_FALSE(inch.damaged);
    EXPECT_EQ(inch.options, (G76Options{"01", "10", "60", ".001", ".002"}));
    ASSERT_EQ(inch.types.size(), 5u);  // blank lines skipped, nothing after the end marker
    EXPECT_EQ(inch.types[0].name, "1/4-20 UNC");
    EXPECT_EQ(inch.types[0].depths, (std::vector<double>{.012, .022, .0307}));
    EXPECT_DOUBLE_EQ(inch.types[2].pipe, .32);  // pipe value only on NPT lines
    EXPECT_EQ(inch.types[2].depths, (std::vector<double>{.03, .0571}));
    EXPECT_DOUBLE_EQ(inch.types[1].pipe, 0);
    EXPECT_DOUBLE_EQ(inch.types[3].od, 10 / 25.4);
    EXPECT_DOUBLE_EQ(inch.types[3].depths.back(), .92 / 25.4);

    ThreadTable metric = ParseThreadTable(kThreadFile, true);
    EXPECT_DOUBLE_EQ(metric.types[0].lead, .05 * 25.4);
    EXPECT_DOUBLE_EQ(metric.types[2].pipe, .32 * 25.4);
    EXPECT_DOUBLE_EQ(metric.types[3].lead, 1.5);
}

TEST(ThreadTableTest, DamagedFilesKeepWhatCameBefore) {
    struct Case {
        const char* bytes;
        std::size_t types;
    };
    const Case cases[] = {
        {"no markers at all\r\n", 0},
        {"[Threading Options]\r\n", 0},
        {"[Threading Options]\r\n1,2,3\r\n[INCH]\r\nA,1,.1,.05\r\n", 0},
        {"[Threading Options]\r\n1,2,3,4,5\r\n[INCH]\r\nA,1,.1,.05\r\nB,1,.1\r\nC,1,.1,.05\r\n", 1},
        {"[Threading Options]\r\n1,2,3,4,5\r\n[INCH]\r\nA,1,.1,.05\r\nB NPT,1,.1,.3\r\n", 1},
        {"[Threading Options]\r\n1,2,3,4,5\r\n[INCH]\r\nA,1,.1x,.05\r\n", 0},
        {"[Threading Options]\r\n1,2,3,4,5\r\n[INCH]\r\n,1,.1,.05\r\n", 0},
    };
    for (const Case& c : cases) {
        ThreadTable table = ParseThreadTable(c.bytes, false);
        EXPECT_TRUE(table.damaged) << c.bytes;
        EXPECT_EQ(table.types.size(), c.types) << c.bytes;
    }
}

TEST(ThreadTableTest, AtMostOneHundredThreadLines) {
    std::string bytes = "[Threading Options]\r\n1,2,3,4,5\r\n[INCH]\r\n";
    for (int i = 0; i < 105; ++i) bytes += "T" + std::to_string(i) + ",1,.1,.05\r\n";
    ThreadTable table = ParseThreadTable(bytes, false);
    EXPECT_FALSE(table.damaged);
    ASSERT_EQ(table.types.size(), MaxThreadTypes);
    EXPECT_EQ(table.types.back().name, "T99");
}

TEST(ThreadTableTest, OptionsLineReplacedInPlace) {
    std::string result;
    ASSERT_TRUE(ReplaceThreadOptions("a\n[Threading Options]\nold\n[INCH]\nX,1,.1,.05",
                                     {"02", "05", "29", ".0005", ".003"}, result));
    EXPECT_EQ(result,
              "a\r\n[Threading Options]\r\n02,05,29,.0005,.003\r\n[INCH]\r\nX,1,.1,.05\r\n");
    ASSERT_TRUE(ReplaceThreadOptions("[Threading Options]", {"1", "2", "3", "4", "5"}, result));
    EXPECT_EQ(result, "[Threading Options]\r\n1,2,3,4,5\r\n");
    EXPECT_FALSE(ReplaceThreadOptions(std::string(201, '\n'), {}, result));
}

// ---- Generated code ----

struct Setup {
    int machine;
    bool metric;
    int path;
    ThreadingForm::Kind kind;
    int entry;  // in the thread list
};

struct CodeCase {
    const char* name;
    Setup setup;
    std::map<std::string, int> options;                       // chosen after the thread type
    std::vector<std::pair<std::string, std::string>> fields;  // typed and left, in order
    std::vector<std::string> code;
};

const CodeCase kCodeCases[] = {
    {"G76InchMitsubishi",
     {1, false, 0, ThreadingForm::G76, 1},
     {},
     {{"thdText(2)", "-.5"}},
     {"G0X.35Z-.05T?M3S1=1400", "G4U.5", "G76P011060Q.001R.002", "G76X.1887Z-.5P.0307Q.012F.05",
      "G0X.35"}},
    {"G76InchFanucWritesNoPoints",
     {7, false, 0, ThreadingForm::G76, 1},
     {},
     {{"thdText(2)", "-.5"}},
     {"G0X.35Z-.05T?M3S1400", "G4U.5", "G76P011060Q0010R0020", "G76X.1887Z-.5P0307Q0120F.05",
      "G0X.35"}},
    {"G76MetricMitsubishiSecondPath",
     {5, true, 1, ThreadingForm::G76, 4},
     {},
     {{"thdText(2)", "-20."}},
     {"G0X13.Z-3.T?M23S2=1133", "G4U.5", "G76P011060Q.001R.002", "G76X8.16Z-20.P.92Q.5F1.5",
      "G0X13."}},
    {"G76MetricFanucInternalNonCommon",
     {29, true, 2, ThreadingForm::G76, 0},
     {{"Option2", 1}},
     {{"thdText(0)", "20"}, {"thdText(2)", "-15."}, {"thdText(6)", "2"}},
     {"G0X14.546Z-3.T?M23S2=850", "G4U.5", "G76P011060Q001R002", "G76X20.Z-15.P1227Q230F2.",
      "G0X14.546"}},
    {"G76NonCommonInchFirstCut",
     {12, false, 2, ThreadingForm::G76, 0},
     {},
     {{"thdText(0)", ".5"}, {"thdText(2)", "-1"}, {"thdText(6)", "20"}},
     {"G0X.6Z-.05T?M23S2=1400", "G4U.5", "G76P011060Q.001R.002", "G76X.4387Z-1P.0307Q.009F.05",
      "G0X.6"}},
    {"G92SeveralDepthsTapered",
     {9, false, 2, ThreadingForm::G92, 1},
     {{"Check1", 1}},
     {{"thdText(2)", "-.5"}, {"thdText(4)", "1.78333"}},
     {"G50W-.062(TIP-OF-TOOL)", "G0X.35Z-.05T?M23S2=1400", "G4U.5", "G92X.226Z-.5F.05R-.014",
      "X.206", "X.1886", "X.1886", "G0X.35", "G50W.062"}},
    {"G92OneDepthInternalFanuc",
     {16, false, 0, ThreadingForm::G92, 2},
     {{"Option2", 1}},
     {{"thdText(2)", "-.5"}},
     {"G0X.3386Z-.05T?M3S1400", "G4U.5", "G92X.5Z-.5F.05", "G0X.3386"}},
    {"G92MetricSecondPathOfType23",
     {23, true, 1, ThreadingForm::G92, 4},
     {},
     {{"thdText(2)", "-20."}},
     {"G0X13.Z-3.T?M23S1133", "G4U.5", "G92X9.Z-20.F1.5", "X8.16", "X8.16", "G0X13."}},
    {"TapDieFeedPerRevolution",
     {3, false, 2, ThreadingForm::TapDie, 0},
     {},
     {{"thdText(1)", ".2"}, {"thdText(2)", "-.5"}, {"thdText(3)", "500"}, {"thdText(6)", ".05"}},
     {"G0Z.2M23S2=500", "G4U.5", "G32Z-.4F.04", "Z.2F.05M24", "G4U.5", "G0Z.15", "M23"}},
    {"TapDieFeedPerMinuteNegativeDiameter",
     {23, false, 1, ThreadingForm::TapDie, 0},
     {{"Option3", 1}},
     {{"thdText(0)", "-1"},
      {"thdText(1)", ".2"},
      {"thdText(2)", "-.5"},
      {"thdText(3)", "500"},
      {"thdText(6)", ".05"}},
     {"G0Z.2M23S500", "G4U.5", "G98G1Z-.4F20.", "Z.2F25.M24", "G4U.5", "G0Z.15", "M23"}},
    {"CrossTapTurretOne",
     {1, false, 0, ThreadingForm::CrossTap, 0},
     {},
     {{"thdText(0)", "1."},
      {"thdText(1)", "-.5"},
      {"thdText(2)", ".25"},
      {"thdText(3)", "1000"},
      {"thdText(6)", ".05"}},
     {"G50U-0W-1.", "G0X1.1Z-.5M80S3=1000", "G4U.5", "G98G1X.6F40.", "X1.1F50.M81", "G4U.5", "M82",
      "G50U0W1."}},
    {"CrossTapTurretTwoMetric",
     {18, true, 0, ThreadingForm::CrossTap, 0},
     {{"Option4", 1}},
     {{"thdText(0)", "30"},
      {"thdText(1)", "-10"},
      {"thdText(2)", "10"},
      {"thdText(3)", "800"},
      {"thdText(6)", "1"}},
     {"G50U-0W-25.", "G0X33.Z-10M83S4=800", "G4U.5", "G98G1X14.F640.", "X33.F800.M84", "G4U.5",
      "M85", "G50U0W25."}},
    {"CrossTapFanucLiveWords",
     {31, false, 0, ThreadingForm::CrossTap, 0},
     {},
     {{"thdText(0)", "1."},
      {"thdText(1)", "-.5"},
      {"thdText(2)", ".25"},
      {"thdText(3)", "1000"},
      {"thdText(6)", ".05"}},
     {"G50U-0W-.5905", "G0X1.1Z-.5M80S3=1000", "G4U.5", "G98G1X.6F40.", "X1.1F50.M81", "G4U.5",
      "M82", "G50U0W.5905"}},
    {"FaceTapLiveQx05",
     {5, false, 0, ThreadingForm::FaceTapLive, 0},
     {},
     {{"thdText(0)", "0"},
      {"thdText(1)", ".1"},
      {"thdText(2)", "-.5"},
      {"thdText(3)", "1000"},
      {"thdText(6)", ".05"}},
     {"G50U0", "G0X0Z.1M58S3=1000", "G4U.5", "G98G1Z-.4F40.", "Z.1F50.M59", "G4U.5", "G0Z.05",
      "M60", "G50U-0"}},
    {"FaceTapLiveFanucMetric",
     {32, true, 0, ThreadingForm::FaceTapLive, 0},
     {},
     {{"thdText(0)", "0"},
      {"thdText(1)", "2."},
      {"thdText(2)", "-12."},
      {"thdText(3)", "600"},
      {"thdText(6)", "1.25"}},
     {"G50U0", "G0X0Z2.M58S600", "G4U.5", "G98G1Z-9.6F600.", "Z2.F750.M59", "G4U.5", "G0Z1.95",
      "M60", "G50U-0"}},
    {"FaceTapLiveType29",
     {29, false, 0, ThreadingForm::FaceTapLive, 0},
     {},
     {{"thdText(0)", "0"},
      {"thdText(1)", ".1"},
      {"thdText(2)", "-.5"},
      {"thdText(3)", "1000"},
      {"thdText(6)", ".05"}},
     {"G50U0", "G0X0Z.1M80S1000", "G4U.5", "G98G1Z-.4F40.", "Z.1F50.M81", "G4U.5", "G0Z.05", "M82",
      "G50U-0"}},
    {"FaceTapLiveWideShift",
     {9, true, 0, ThreadingForm::FaceTapLive, 0},
     {{"Option4", 1}},
     {{"thdText(0)", "0"},
      {"thdText(1)", "2."},
      {"thdText(2)", "-12."},
      {"thdText(3)", "600"},
      {"thdText(6)", "1.25"}},
     {"G50U50.", "G0X0Z2.M83S4=600", "G4U.5", "G98G1Z-9.6F600.", "Z2.F750.M84", "G4U.5", "G0Z1.95",
      "M85", "G50U-50."}},
    {"G76OtherControlIgnoresThePath",
     {6, false, 2, ThreadingForm::G76, 1},
     {},
     {{"thdText(2)", "-.5"}},
     {"G0X.35Z-.05T?M3S1400", "G4U.5", "G76P011060Q.001R.002", "G76X.1887Z-.5P.0307Q.012F.05",
      "G0X.35"}},
    {"G76Type23FirstPath",
     {23, false, 0, ThreadingForm::G76, 1},
     {},
     {{"thdText(2)", "-.5"}},
     {"G0X.35Z-.05T?M3S1400", "G4U.5", "G76P011060Q0010R0020", "G76X.1887Z-.5P0307Q0120F.05",
      "G0X.35"}},
};

class ThreadCodeTest : public ThreadingFormTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(ThreadCodeTest, WritesTheBlocks) {
    const CodeCase& c = GetParam();
    context.MachineType = c.setup.machine;
    context.MetricUnits = c.setup.metric ? 1 : 0;
    context.ActivePath = c.setup.path;
    ThreadingForm form(ui, context);
    form.chooseOption(ThreadingForm::ThreadingType, c.setup.kind);
    form.chooseOption(ThreadingForm::ThreadList, c.setup.entry);
    for (const auto& [group, index] : c.options) form.chooseOption(group, index);
    for (const auto& [key, text] : c.fields) form.enterField(key, text);
    ASSERT_TRUE(form.run(ThreadingForm::OkCommand));
    EXPECT_EQ(Lines(form.output()), c.code);
    EXPECT_EQ(form.output().substr(form.output().size() - 2), "\r\n");
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].message.text, ThreadPasteMessage);
    EXPECT_TRUE(form.hidden());
}

INSTANTIATE_TEST_SUITE_P(Threading, ThreadCodeTest, ::testing::ValuesIn(kCodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThreadingFormTest, CommaSeparatorFieldsWrittenWithPoints) {
    context.DecimalSeparator = ',';
    context.MachineType = 1;
    ThreadingForm form(ui, context);
    form.chooseOption(ThreadingForm::ThreadList, 1);
    EXPECT_EQ(form.field(ThreadingForm::FeedField), ",05");
    EXPECT_EQ(form.field(ThreadingForm::DiameterField), ",25");
    form.enterField(ThreadingForm::EndZField, "-0,5");
    form.run(ThreadingForm::OkCommand);
    EXPECT_EQ(Lines(form.output())[3], "G76X.1887Z-0.5P.0307Q.012F.05");
}

// The cross-tap shift W and the live-tool words of each machine family and turret.
TEST_F(ThreadingFormTest, ToolShiftAndLiveToolWordsByMachine) {
    struct Case {
        int machine;
        int turret;  // -1: as the machine type offers
        bool metric;
        const char* shift;
        const char* speedWord;
    };
    const Case cases[] = {
        {2, -1, false, "1.", "M80S3="},     {3, -1, true, "20.", "M80S3="},
        {4, 1, false, ".775", "M83S4="},    {4, -1, false, ".5905", "M80S3="},
        {34, -1, true, "15.", "M80S3="},    {24, -1, false, ".5905", "M80S3="},
        {10, -1, false, ".1968", "M58S3="}, {23, -1, true, "5.", "M58S3="},
        {16, -1, false, ".2953", "M58S3="}, {30, -1, true, "7.5", "M80S3="},
        {17, 1, false, ".775", "M83S4="},   {25, -1, true, "10.", "M80S3="},
        {15, -1, false, ".3937", "M58S3="}, {21, -1, true, "10.", "M58S3="},
        {26, -1, false, ".5905", "M80S3="}, {26, 1, true, "25.", "M83S4="},
        {32, -1, false, ".5905", "M58S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machine);
        ScriptedUi caseUi;
        context.MachineType = c.machine;
        context.MetricUnits = c.metric ? 1 : 0;
        ThreadingForm form(caseUi, context);
        form.chooseOption(ThreadingForm::ThreadingType, ThreadingForm::CrossTap);
        if (c.turret >= 0) form.chooseOption(ThreadingForm::TurretChoice, c.turret);
        for (const auto& [key, text] : {std::pair{"thdText(0)", "1"},
                                        {"thdText(2)", "1"},
                                        {"thdText(3)", "100"},
                                        {"thdText(6)", "1"}})
            form.enterField(key, text);
        form.run(ThreadingForm::OkCommand);
        const std::vector<std::string> lines = Lines(form.output());
        ASSERT_EQ(lines.size(), 8u);
        EXPECT_EQ(lines[0], std::string("G50U-0W-") + c.shift);
        EXPECT_EQ(lines[1].substr(lines[1].find('M')), std::string(c.speedWord) + "100");
        EXPECT_EQ(lines[7], std::string("G50U0W") + c.shift);
    }
}

// ---- Refusals ----

struct RefusalCase {
    const char* name;
    int machine;
    ThreadingForm::Kind kind;
    int entry;
    std::vector<std::pair<std::string, std::string>> fields;
    const char* text;
    Icon icon;
};

const RefusalCase kRefusals[] = {
    {"G92NeedsACommonType",
     1,
     ThreadingForm::G92,
     0,
     {{"thdText(0)", ".5"}, {"thdText(6)", ".05"}},
     "To use G92 there has to be a common thread type in the file 'THREAD.TXT'",
     Icon::Critical},
    {"NoFeed",
     1,
     ThreadingForm::G76,
     0,
     {{"thdText(0)", ".5"}},
     "Not enough information!",
     Icon::None},
    {"NegativeDiameter",
     1,
     ThreadingForm::G76,
     1,
     {{"thdText(0)", "-.5"}},
     "Not enough information!",
     Icon::None},
    {"CrossTapWithoutToolShift",
     7,
     ThreadingForm::CrossTap,
     0,
     {{"thdText(0)", "1"}, {"thdText(2)", ".25"}, {"thdText(6)", ".05"}},
     "This machine type has no tool shift for a live tool: the G50 lines would have no value.",
     Icon::Critical},
    {"FaceTapWithoutToolShift",
     22,
     ThreadingForm::FaceTapLive,
     0,
     {{"thdText(0)", "0"}, {"thdText(2)", "-.5"}, {"thdText(6)", ".05"}},
     "This machine type has no tool shift for a live tool: the G50 lines would have no value.",
     Icon::Critical},
    {"G92DepthsThatGoBack",
     1,
     ThreadingForm::G92,
     5,
     {},
     "The pass depths of BAD ORDER in THREAD.TXT must increase from each pass to the next.",
     Icon::Critical},
};

class ThreadRefusalTest : public ThreadingFormTest,
                          public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ThreadRefusalTest, ShowsWhyAndWritesNothing) {
    const RefusalCase& c = GetParam();
    context.MachineType = c.machine;
    ThreadingForm form(ui, context);
    form.chooseOption(ThreadingForm::ThreadingType, c.kind);
    form.chooseOption(ThreadingForm::ThreadList, c.entry);
    for (const auto& [key, text] : c.fields) form.enterField(key, text);
    form.run(ThreadingForm::OkCommand);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].message.text, c.text);
    EXPECT_EQ(ui.shown()[0].message.title, "ERROR");
    EXPECT_EQ(ui.shown()[0].message.icon, c.icon);
    EXPECT_EQ(form.output(), "");
    EXPECT_FALSE(form.hidden());
}

INSTANTIATE_TEST_SUITE_P(Threading, ThreadRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThreadingFormTest, DataFileMissingOrChangedAtGeneration) {
    context.MachineType = 1;
    ThreadingForm form(ui, context);
    form.chooseOption(ThreadingForm::ThreadList, 1);
    test::WriteBytes(temp.file("THREAD.TXT"), "[Threading Options]\r\n1,2,3,4,5\r\n[INCH]\r\n");
    form.run(ThreadingForm::OkCommand);
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Can't read the data file!"});
    EXPECT_TRUE(form.hidden());
    EXPECT_EQ(form.output(), "");

    ui.clear();
    form.show();
    std::filesystem::remove(temp.file("THREAD.TXT"));
    form.run(ThreadingForm::OkCommand);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].message.text, context.AppFolder + "THREAD.TXT is missing!");
    EXPECT_EQ(ui.shown()[0].message.icon, Icon::Critical);
    EXPECT_TRUE(form.hidden());
}

// ---- Window behaviour ----

TEST_F(ThreadingFormTest, ActivationReadsListOptionsAndUnits) {
    context.MachineType = 5;
    context.MetricUnits = 1;
    ThreadingForm form(ui, context);
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_EQ(form.caption(), "Thread Programming in Metric");
    EXPECT_EQ(form.field(ThreadingForm::StartZField), "-3.");
    EXPECT_EQ(form.fieldCaption(6), "Feed &MPR");
    EXPECT_EQ(form.threadNames(), (std::vector<std::string>{"Non Common", "1/4-20 UNC", "ONE PASS",
                                                            "1/2-14 NPT", "M10x1.5", "BAD ORDER"}));
    EXPECT_EQ(form.g76Options()[0], "01");
    EXPECT_EQ(form.turretChoices(), std::vector<int>{2});
    EXPECT_EQ(form.option(ThreadingForm::TurretChoice), 2);

    form.chooseOption(ThreadingForm::ThreadList, 1);
    context.MetricUnits = 0;
    context.MachineType = 6;
    form.setContext(context);  // shown again: back to "Non Common", the turret kept
    EXPECT_EQ(form.option(ThreadingForm::ThreadList), 0);
    EXPECT_EQ(form.threadDepth(), 0);
    EXPECT_EQ(form.caption(), "Thread Programming");
    EXPECT_EQ(form.fieldCaption(6), "Feed &IPR or TPI");
    EXPECT_TRUE(form.turretChoices().empty());
    EXPECT_EQ(form.option(ThreadingForm::TurretChoice), 2);

    std::filesystem::remove(temp.file("THREAD.TXT"));
    form.activate();
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].message.text, context.AppFolder + "THREAD.TXT is missing!");
    EXPECT_EQ(ui.shown()[0].message.icon, Icon::Question);
}

TEST_F(ThreadingFormTest, FeedFieldTakesThreadsPerInch) {
    context.MachineType = 1;
    ThreadingForm form(ui, context);
    form.enterField(ThreadingForm::FeedField, "20");
    EXPECT_EQ(form.field(ThreadingForm::FeedField), ".05");
    EXPECT_DOUBLE_EQ(form.threadDepth(), .0306715);
    EXPECT_EQ(form.field(ThreadingForm::RpmField), "1400");
    form.chooseOption(ThreadingForm::ThreadingType, ThreadingForm::G92);
    form.setField(ThreadingForm::RpmField, "");
    form.enterField(ThreadingForm::FeedField, "16");  // only G76 sets the speed
    EXPECT_EQ(form.field(ThreadingForm::FeedField), ".0625");
    EXPECT_EQ(form.field(ThreadingForm::RpmField), "");
}

TEST_F(ThreadingFormTest, ThreadingTypeChangesCaptionsAndGroups) {
    context.MachineType = 1;
    ThreadingForm form(ui, context);
    EXPECT_TRUE(form.showsSideGroup());
    EXPECT_FALSE(form.showsTurretGroup());
    form.setField(ThreadingForm::TaperAmountField, "-.01");
    form.chooseOption(ThreadingForm::ThreadingType, ThreadingForm::CrossTap);
    EXPECT_EQ(form.fieldCaption(0), "&Starting X Dia. Position=");
    EXPECT_EQ(form.fieldCaption(2), "&Length of Thread=");
    EXPECT_EQ(form.field(ThreadingForm::TaperAmountField), "0");
    EXPECT_TRUE(form.showsTurretGroup());
    EXPECT_FALSE(form.showsTaper());
    form.chooseOption(ThreadingForm::ThreadingType, ThreadingForm::TapDie);
    EXPECT_EQ(form.fieldCaption(0), "");
    EXPECT_EQ(form.fieldCaption(2), "&Length of Thread=");  // left as it was
    EXPECT_TRUE(form.showsTapFeedGroup());
    EXPECT_FALSE(form.showsTurretGroup());
    form.chooseOption(ThreadingForm::ThreadingType, ThreadingForm::G92);
    EXPECT_EQ(form.fieldCaption(0), "Thread O&D=");
    EXPECT_EQ(form.fieldCaption(2), "&Ending Z Position=");
    form.chooseOption(ThreadingForm::ThreadList, 1);
    EXPECT_EQ(form.field(ThreadingForm::RpmField), "1400");
    form.chooseOption(ThreadingForm::ThreadingType, ThreadingForm::TapDie);
    form.chooseOption(ThreadingForm::ThreadList, 2);
    EXPECT_EQ(form.field(ThreadingForm::RpmField), "500");
}

TEST_F(ThreadingFormTest, TaperAmountFromAngleAndLength) {
    context.MachineType = 1;
    ThreadingForm form(ui, context);
    form.setField(ThreadingForm::EndZField, "-.5");
    form.chooseOption(ThreadingForm::TaperCheck, 1);
    EXPECT_EQ(form.field(ThreadingForm::TaperAmountField), "-.014");
    form.chooseOption(ThreadingForm::ThreadSide, 1);
    form.enterField(ThreadingForm::TaperAngleField, "45");
    EXPECT_EQ(form.field(ThreadingForm::TaperAmountField), ".45");
    form.setField(ThreadingForm::StartZField, ".1");  // from the front of the part: no taper
    form.enterField(ThreadingForm::TaperAngleField, "45");
    EXPECT_EQ(form.field(ThreadingForm::TaperAmountField), "0");
    form.enterField(ThreadingForm::TaperAmountField, ".02");
    EXPECT_EQ(form.field(ThreadingForm::TaperAngleField), "0");
    EXPECT_EQ(form.field(ThreadingForm::TaperAmountField), ".02");
    form.chooseOption(ThreadingForm::TaperCheck, 0);
    EXPECT_EQ(form.field(ThreadingForm::TaperAmountField), "0");
    form.setField(ThreadingForm::StartZField, "-.05");
    form.chooseOption(ThreadingForm::ThreadSide, 0);
    form.chooseOption(ThreadingForm::TaperCheck, 1);
    form.enterField(ThreadingForm::TaperAngleField, "-45");  // a negative angle: no "--"
    EXPECT_EQ(form.field(ThreadingForm::TaperAmountField), ".45");
}

struct PipeCase {
    const char* name;
    bool metric;
    int side;
    const char* od;
    const char* length;
    std::vector<std::string> turnData;
};

const PipeCase kPipeCases[] = {
    {"ExternalInch",
     false,
     0,
     ".8355",
     ".5337",
     {"(TURN_TO)", "(X.8022)", "(X.84W.6063(or A1.78333))"}},
    {"InternalInch",
     false,
     1,
     ".789",
     ".5343",
     {"(TURN_TO)", "(X.7346)", "(X.7013W.5343(or A-1.78333))"}},
    {"ExternalMetric",
     true,
     0,
     "21.221",
     "13.556",
     {"(TURN_TO)", "(X20.377)", "(X21.336W15.4(or A1.78333))"}},
};

class PipeThreadTest : public ThreadingFormTest, public ::testing::WithParamInterface<PipeCase> {};

TEST_P(PipeThreadTest, StartDiameterTaperAndTurnData) {
    const PipeCase& c = GetParam();
    context.MachineType = 1;
    context.MetricUnits = c.metric ? 1 : 0;
    ThreadingForm form(ui, context);
    form.chooseOption(ThreadingForm::ThreadSide, c.side);
    form.chooseOption(ThreadingForm::ThreadList, 3);
    EXPECT_EQ(form.option(ThreadingForm::TaperCheck), 1);
    EXPECT_EQ(form.field(ThreadingForm::DiameterField), c.od);
    EXPECT_EQ(form.field(ThreadingForm::EndZField), c.length);
    EXPECT_EQ(form.field(ThreadingForm::TaperAngleField), "1.78333");
    ASSERT_NE(form.field(ThreadingForm::TaperAmountField), "0");
    form.run(ThreadingForm::OkCommand);
    std::vector<std::string> lines = Lines(form.output());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3), c.turnData);
    EXPECT_EQ(lines[3].substr(0, 4), "G50W");  // the tapered head line follows
    const std::string message = ui.shown().back().message.text;
    EXPECT_EQ(message, std::string(ThreadPasteMessage) + "\r\n\r\nTurn data...\r\n" +
                           c.turnData[1].substr(1, c.turnData[1].size() - 2) + "\r\n" +
                           c.turnData[2].substr(1, c.turnData[2].size() - 2));
}

INSTANTIATE_TEST_SUITE_P(Threading, PipeThreadTest, ::testing::ValuesIn(kPipeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThreadingFormTest, SideSwitchRecomputesOnlyFromTheSecondEntry) {
    context.MachineType = 1;
    ThreadingForm form(ui, context);
    form.chooseOption(ThreadingForm::ThreadList, 3);
    form.chooseOption(ThreadingForm::ThreadSide, 1);
    EXPECT_EQ(form.field(ThreadingForm::DiameterField), ".789");
    form.chooseOption(ThreadingForm::ThreadList, 1);
    EXPECT_EQ(form.option(ThreadingForm::TaperCheck), 0);
    form.setField(ThreadingForm::DiameterField, ".3");
    form.chooseOption(ThreadingForm::ThreadSide, 0);  // entry 1 is left alone
    EXPECT_EQ(form.field(ThreadingForm::DiameterField), ".3");
}

}  // namespace
