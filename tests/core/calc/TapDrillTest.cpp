#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "base/FileMessages.h"
#include "calc/DrillChartForm.h"
#include "calc/TapDrillForm.h"
#include "core/calc/CalcTestSupport.h"

using namespace lathpad;
using lathpad::test::CalcDataTest;

namespace {

// ---- Tap drill ----

using TapDrillFormTest = CalcDataTest;

int IndexOf(const std::vector<CommonTap>& taps, const std::string& name) {
    for (std::size_t i = 0; i < taps.size(); ++i)
        if (taps[i].name == name) return static_cast<int>(i);
    return -1;
}

TEST_F(TapDrillFormTest, CutAndRollTapOnAnInchMachine) {
    TapDrillForm form(ui, context);
    EXPECT_EQ(form.resultLabel(), "Tap Drill Size = ");
    form.enterField(TapDrillForm::DiameterField, ".25");
    form.enterField(TapDrillForm::PitchField, "20");
    EXPECT_EQ(form.field(TapDrillForm::PitchField), ".05");  // threads per inch become the pitch
    EXPECT_EQ(form.resultLabel(), "Tap Drill Size = .2013in / 5.113mm");
    form.chooseOption(TapDrillForm::TapTypeChoice, 1);
    EXPECT_EQ(form.resultLabel(), "Tap Drill Size = .2245in / 5.702mm");
    form.run(TapDrillForm::CloseCommand);
    EXPECT_EQ(form.status(), "Tap Drill Size = .2245in / 5.702mm");
}

TEST_F(TapDrillFormTest, MetricMachineReadsMillimetres) {
    context.MetricUnits = 1;
    TapDrillForm form(ui, context);
    form.enterField(TapDrillForm::PitchField, "1");
    EXPECT_EQ(form.field(TapDrillForm::PitchField), "1");  // a metric pitch is left as typed
    form.enterField(TapDrillForm::DiameterField, "6");
    EXPECT_EQ(form.resultLabel(), "Tap Drill Size = .1979in / 5.026mm");
    EXPECT_EQ(form.caption(), "Tap Drill Size in Metric");
    context.MetricUnits = 0;
    form.setContext(context);
    form.activate();
    EXPECT_EQ(form.caption(), "Tap Drill Size");
}

TEST_F(TapDrillFormTest, ZeroPercentageOrMissingValueLeavesTheLabel) {
    TapDrillForm form(ui, context);
    form.enterField(TapDrillForm::DiameterField, ".25");
    EXPECT_EQ(form.resultLabel(), "Tap Drill Size = ");  // no pitch yet
    form.enterField(TapDrillForm::PitchField, "20");
    form.enterField(TapDrillForm::ThreadPercentField, "0");
    EXPECT_EQ(form.resultLabel(), "Tap Drill Size = .2013in / 5.113mm");
    form.enterField(TapDrillForm::ThreadPercentField, "50.9");  // whole percent: 50
    EXPECT_EQ(form.resultLabel(), "Tap Drill Size = .2175in / 5.525mm");
}

TEST_F(TapDrillFormTest, APercentageBeyondItsRangeIsNamedNotComputed) {
    TapDrillForm form(ui, context);
    form.enterField(TapDrillForm::DiameterField, ".25");
    form.enterField(TapDrillForm::PitchField, "20");
    for (const char* percent : {"1e10", "-1e10", "101", "-5"}) {
        SCOPED_TRACE(percent);
        form.enterField(TapDrillForm::ThreadPercentField, percent);
        EXPECT_EQ(form.resultLabel(), TapDrillForm::PercentRangeLabel);
    }
    form.enterField(TapDrillForm::ThreadPercentField, "100");
    EXPECT_EQ(form.resultLabel(), "Tap Drill Size = .185in / 4.7mm");
}

TEST_F(TapDrillFormTest, CommonSizesInEitherUnits) {
    struct Case {
        bool metricMachine;
        const char* list;
        const char* name;
        const char* pitch;
        const char* diameter;
        const char* label;
    };
    const Case cases[] = {
        {false, TapDrillForm::InchTapList, "1/4-20 UNC", ".05", ".25",
         "Tap Drill Size = .2013in / 5.113mm"},
        {true, TapDrillForm::InchTapList, "1/4-20 UNC", "1.27", "6.35",
         "Tap Drill Size = .2013in / 5.113mm"},
        {true, TapDrillForm::MetricTapList, "M6x1", "1.", "6.",
         "Tap Drill Size = .1979in / 5.026mm"},
        {false, TapDrillForm::MetricTapList, "M6x1", ".03937", ".2362",
         "Tap Drill Size = .1978in / 5.025mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " " + c.name + (c.metricMachine ? " metric" : " inch"));
        context.MetricUnits = c.metricMachine ? 1 : 0;
        TapDrillForm form(ui, context);
        const auto& list = std::string(c.list) == TapDrillForm::InchTapList ? form.taps().inch
                                                                            : form.taps().metric;
        int index = IndexOf(list, c.name);
        ASSERT_GE(index, 0);
        form.chooseOption(c.list, index);
        EXPECT_EQ(form.field(TapDrillForm::PitchField), c.pitch);
        EXPECT_EQ(form.field(TapDrillForm::DiameterField), c.diameter);
        EXPECT_EQ(form.resultLabel(), c.label);
    }
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(TapDrillFormTest, LoadsBothSectionsAndSelectsTheFirst) {
    TapDrillForm form(ui, context);
    ASSERT_EQ(form.taps().inch.size(), 47u);
    ASSERT_EQ(form.taps().metric.size(), 31u);
    EXPECT_EQ(form.taps().inch.front().name, "#0-80 UNF");
    EXPECT_DOUBLE_EQ(form.taps().inch.front().diameter, .06);
    EXPECT_EQ(form.taps().metric.back().name, "M20x1.5");
    EXPECT_EQ(form.option(TapDrillForm::InchTapList), 0);
    EXPECT_EQ(form.option(TapDrillForm::MetricTapList), 0);
    EXPECT_THROW(form.chooseOption(TapDrillForm::MetricTapList, 31), std::out_of_range);
}

TEST_F(TapDrillFormTest, MissingAndUnreadableDataFile) {
    removeFile("TAPDRILL.TXT");
    {
        TapDrillForm form(ui, context);
        ASSERT_EQ(ui.shown().size(), 1u);
        EXPECT_EQ(ui.shown()[0].message.text, path("TAPDRILL.TXT") + " is missing!");
        EXPECT_EQ(ui.shown()[0].message.title, "ERROR");
        EXPECT_EQ(ui.shown()[0].message.icon, Icon::Question);
        EXPECT_TRUE(form.taps().inch.empty());
        EXPECT_EQ(form.option(TapDrillForm::InchTapList), -1);
        form.enterField(TapDrillForm::DiameterField, ".25");  // typing still works without the list
        form.enterField(TapDrillForm::PitchField, "20");
        EXPECT_EQ(form.resultLabel(), "Tap Drill Size = .2013in / 5.113mm");
    }
    ui.clear();
    std::filesystem::create_directory(folder_ / "TAPDRILL.TXT");
    TapDrillForm form(ui, context);
    EXPECT_EQ(ui.texts(), std::vector<std::string>{WithReason(
                              "Can't read the data file!",
                              "cannot read " + path("TAPDRILL.TXT") + ": Is a directory")});
}

TEST(CommonTapsTest, SectionsAndDamagedLines) {
    CommonTaps taps = ParseCommonTaps(
        "note [END] before inch is free text\r\n[INCH]\r\n\r\nA,.5,13\r\nonly a "
        "name\r\nB,x,\r\n[END]\r\n[METRIC]\r\nM,6,1\r\n");
    ASSERT_EQ(taps.inch.size(), 3u);
    EXPECT_DOUBLE_EQ(taps.inch[0].pitch, 13);
    EXPECT_EQ(taps.inch[1].name, "only a name");
    EXPECT_EQ(taps.inch[1].diameter, 0);
    EXPECT_TRUE(taps.metric.empty());  // after [END]
}

// ---- Drill chart ----

using DrillChartFormTest = CalcDataTest;

TEST_F(DrillChartFormTest, EntriesOfTheShippedChart) {
    DrillChartForm form(ui, context);
    const auto& entries = form.entries();
    ASSERT_EQ(entries.size(), 284u);  // more than the 250 of old charts: all are read
    EXPECT_EQ(entries.front(), "|#80   .0135");
    EXPECT_NE(std::find(entries.begin(), entries.end(), "|#7    .201"), entries.end());
    EXPECT_NE(std::find(entries.begin(), entries.end(), "|13.0mm .5118"), entries.end());
    EXPECT_EQ(form.selected(), -1);
}

TEST_F(DrillChartFormTest, SearchSelectsTheDrillBelowTheSize) {
    writeFile("DRILLDAT.TXT", "; sizes in inches\r\n#9,.1960\r\n#8,.1990\r\n#7,.2010\r\n");
    struct Case {
        const char* answer;
        int selected;
    };
    const Case cases[] = {{".2", 1}, {".19", -1}, {".201", 1}, {".2011", 2},
                          {".5", 2}, {"0", -1},   {"-1", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        DrillChartForm form(ui, context);
        ui.addAnswer(c.answer);
        form.run("search");
        EXPECT_EQ(form.selected(), c.selected);
    }
    DrillChartForm form(ui, context);
    ui.clear();
    ui.addAnswer(".2");
    form.run("search");
    EXPECT_EQ(form.output(), "|#8    .199");
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].message.text, "Enter the decimal size");
}

TEST_F(DrillChartFormTest, MissingFile) {
    removeFile("DRILLDAT.TXT");
    DrillChartForm form(ui, context);
    EXPECT_TRUE(form.entries().empty());
    ui.addAnswer(".2");
    form.run("search");
    EXPECT_EQ(ui.texts(), (std::vector<std::string>{
                              "The drill data file is missing! " + path("DRILLDAT.TXT"),
                              "Enter the decimal size",
                              "The drill data file is missing! " + path("DRILLDAT.TXT")}));
    EXPECT_EQ(form.selected(), -1);
}

TEST(DrillSizesTest, DamagedLinesAreNotRecords) {
    using namespace std::string_literals;
    auto drills = ParseDrillSizes(
        "A,.234\r\nno comma\r\n,\r\nB,abc\r\n\x00\xff,\x01\r\nLONGNAME,1.5\r\nC, .242 \r\n"s);
    ASSERT_EQ(drills.size(), 3u);
    EXPECT_EQ(DrillChartEntry(drills[0]), "|A     .234");
    EXPECT_EQ(DrillChartEntry(drills[1]), "|LONGNAME 1.5");
    EXPECT_EQ(drills[2].name, "C");
    EXPECT_EQ(FindDrillIndex({}, .3), -1);
}

}  // namespace
