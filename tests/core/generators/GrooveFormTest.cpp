#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/generators/GeneratorTestSupport.h"
#include "generators/GrooveForm.h"

using namespace lathpad;
using lathpad::test::CodeLines;
using lathpad::test::ReadBytes;
using lathpad::test::WriteBytes;

namespace {

class GrooveFormTest : public lathpad::test::GeneratorTest {
  protected:
    // The groove of the worked example: .25 wide, .1 tool, 1. diameter, .8 bottom.
    void fillExample(GrooveForm& form) {
        const std::map<std::string, std::string> texts = {{"GW", ".25"}, {"TW", ".1"}, {"DB", "1."},
                                                          {"DF", "1."},  {"DN", ".8"}, {"ZP", "0"},
                                                          {"ZM", "-.25"}};
        for (const auto& [key, text] : texts) form.setField(key, text);
    }
};

TEST_F(GrooveFormTest, WorkedExampleRoughsThenFinishesWithChamfers) {
    GrooveForm form(ui, context, disk);
    fillExample(form);
    form.run(GrooveForm::MakeCodeCommand);
    EXPECT_EQ(form.output(), CodeLines({"(.25W-GROOVE/.1W-TOOL/0R-ON-TOOL)",
                                        "(T\?\?S\?\?\?\?)",
                                        "G0Z-.15",
                                        "X1.04",
                                        "G1X.8F.002",
                                        "G0X1.04",
                                        "Z-.07",
                                        "G1X.8",
                                        "G0X1.04",
                                        "Z0",
                                        "G1X.8",
                                        "G0X1.04",
                                        "Z.03",
                                        "G1X.98Z0",
                                        "G0X1.04",
                                        "Z-.18",
                                        "G1X.98Z-.15",
                                        "X.8",
                                        "Z0",
                                        "X.98",
                                        "X1.04Z.03"}));
    ASSERT_EQ(ui.texts(), std::vector<std::string>{GroovePasteMessage});
    EXPECT_TRUE(form.closed());
}

struct GrooveCase {
    const char* name;
    std::map<std::string, std::string> texts;  // over the worked example's
    int radiusCorners = 0;
    int finishOnly = 0;
    bool metric = false;
    std::vector<std::string> code;
};

TEST_F(GrooveFormTest, CodeForEachKindOfGroove) {
    const GrooveCase cases[] = {
        {"narrow groove without breaks is roughed only",
         {{"GW", ".15"}, {"ZM", "-.15"}, {"C", "0"}},
         0,
         0,
         false,
         {"(.15W-GROOVE/.1W-TOOL/0R-ON-TOOL)", "(T\?\?S\?\?\?\?)", "G0Z-.05", "X1.04", "G1X.8F.002",
          "G0X1.04", "Z0", "G1X.8", "G0X1.04"}},
        {"narrow groove with a corner break plunges once at the front",
         {{"GW", ".15"}, {"ZM", "-.15"}},
         0,
         0,
         false,
         {"(.15W-GROOVE/.1W-TOOL/0R-ON-TOOL)", "(T\?\?S\?\?\?\?)", "G0Z0", "X1.04", "G1X.8F.002",
          "G0X1.04", "Z.03", "G1X.98Z0", "G0X1.04", "Z-.08", "G1X.98Z-.05", "X.8", "Z0", "X.98",
          "X1.04Z.03"}},
        {"groove one tool wide has no move along the bottom",
         {{"GW", ".1"}, {"ZM", "-.1"}},
         0,
         0,
         false,
         {"(.1W-GROOVE/.1W-TOOL/0R-ON-TOOL)", "(T\?\?S\?\?\?\?)", "G0Z0", "X1.04", "G1X.8F.002",
          "G0X1.04", "Z.03", "G1X.98Z0", "G0X1.04", "Z-.03", "G1X.98Z0", "X.8", "X.98",
          "X1.04Z.03"}},
        {"small tool overlaps by a quarter of its width",
         {{"GW", ".2"}, {"TW", ".06"}, {"ZM", "-.2"}, {"C", "0"}},
         0,
         0,
         false,
         {"(.2W-GROOVE/.06W-TOOL/0R-ON-TOOL)",
          "(T\?\?S\?\?\?\?)",
          "G0Z-.14",
          "X1.04",
          "G1X.8F.002",
          "G0X1.04",
          "Z-.095",
          "G1X.8",
          "G0X1.04",
          "Z-.05",
          "G1X.8",
          "G0X1.04",
          "Z-.005",
          "G1X.8",
          "G0X1.04",
          "Z0",
          "G1X.8",
          "G0X1.04",
          "Z-.14",
          "X1.04",
          "G1X.8",
          "Z0",
          "G0X1.04"}},
        {"finish only with a shift: feed on the first cut, framed by G50",
         {{"SH", ".5"}},
         0,
         1,
         false,
         {"(.25W-GROOVE/.1W-TOOL/0R-ON-TOOL)", "G50W-.5", "(T\?\?S\?\?\?\?)", "G0Z-.18",
          "G1X.98Z-.15F.002", "X.8", "Z0", "X.98", "X1.04Z.03", "G50W.5"}},
        {"radius corners, bottom radius and tool radius",
         {{"C", ".02"}, {"RB", ".03"}, {"RT", ".01"}},
         1,
         0,
         false,
         {"(.25W-GROOVE/.1W-TOOL/.01R-ON-TOOL)",
          "(T\?\?S\?\?\?\?)",
          "G0Z-.15",
          "X1.04",
          "G1X.84F.002",
          "G0X1.04",
          "Z-.07",
          "G1X.84",
          "G0X1.04",
          "Z0",
          "G1X.84",
          "G0X1.04",
          "Z.06",
          "G1X1.Z.03",
          "G3X.94Z0R.03",
          "G0X1.04",
          "Z-.21",
          "G1X1.Z-.18",
          "G2X.94Z-.15R.03",
          "G1X.84",
          "G3X.8Z-.13R.02",
          "G1Z-.02",
          "G3X.84Z0R.02",
          "G1X.94",
          "G2X1.Z.03R.03",
          "G1X1.04Z.06"}},
        {"chamfer with a tool radius is compensated",
         {{"RT", ".01"}},
         0,
         1,
         false,
         {"(.25W-GROOVE/.1W-TOOL/.01R-ON-TOOL)", "(T\?\?S\?\?\?\?)", "G0Z-.1917",
          "G1X.9683Z-.15F.002", "X.8", "Z0", "X.9683", "X1.04Z.0417"}},
        {"different top diameters clear each wall on its own",
         {{"DB", "1.2"}},
         0,
         1,
         false,
         {"(.25W-GROOVE/.1W-TOOL/0R-ON-TOOL)", "(T\?\?S\?\?\?\?)", "G0Z-.18", "G1X1.18Z-.15F.002",
          "X.8", "Z0", "X.98", "X1.04Z.03"}},
        {"metric: half a millimetre clearance and three decimals",
         {{"GW", "6"},
          {"TW", "3"},
          {"DB", "20"},
          {"DF", "20"},
          {"DN", "16"},
          {"ZM", "-6"},
          {"C", ".2"},
          {"F", ".05"}},
         0,
         0,
         true,
         {"(6W-GROOVE/3W-TOOL/0R-ON-TOOL)",
          "(T\?\?S\?\?\?\?)",
          "G0Z-3.",
          "X21.",
          "G1X16.F.05",
          "G0X21.",
          "Z-.5",
          "G1X16.",
          "G0X21.",
          "Z0",
          "G1X16.",
          "G0X21.",
          "Z.7",
          "G1X19.6Z0",
          "G0X21.",
          "Z-3.7",
          "G1X19.6Z-3.",
          "X16.",
          "Z0",
          "X19.6",
          "X21.Z.7"}},
    };
    for (const GrooveCase& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        context.MetricUnits = c.metric ? 1 : 0;
        std::filesystem::remove(path("GROOVE.INI"));  // each case starts from the defaults
        GrooveForm form(ui, context, disk);
        fillExample(form);
        for (const auto& [key, text] : c.texts) form.setField(key, text);
        form.chooseOption(c.radiusCorners ? GrooveForm::RadiusChoice : GrooveForm::ChamferChoice,
                          1);
        form.chooseOption(GrooveForm::FinishOnlyBox, c.finishOnly);
        form.run(GrooveForm::MakeCodeCommand);
        EXPECT_EQ(form.output(), CodeLines(c.code));
        EXPECT_EQ(ui.texts(), std::vector<std::string>{GroovePasteMessage});
    }
}

TEST_F(GrooveFormTest, GroovesThatCannotBeCutAreRefused) {
    struct Case {
        std::map<std::string, std::string> texts;
        const char* message;
        const char* focus;
    };
    const Case cases[] = {
        {{{"TW", ".24"}, {"RB", ".03"}}, GrooveToolTooBigMessage, "TW"},
        {{{"GW", ".1"}, {"TW", ".2"}, {"RT", ".1"}}, GrooveToolWiderThanGrooveMessage, "TW"},
        {{{"TW", ".0001"}}, GrooveToolTooNarrowMessage, "TW"},
        {{{"TW", "0"}}, GrooveToolTooNarrowMessage, "TW"},
        // Positions far apart from a typing error, too large to step along, and one
        // beyond the range of the numbers the code is worked out with.
        {{{"ZM", "-100000"}}, GrooveRoughingMessage, "ZM"},
        {{{"ZM", "-10000000"}, {"ZP", "-9999990"}}, GrooveRoughingMessage, "ZM"},
        {{{"ZM", "-1e39"}}, "Position of groove Z- side is out of range! Change it.", "ZM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ui.clear();
        std::filesystem::remove(path("GROOVE.INI"));
        GrooveForm form(ui, context, disk);
        fillExample(form);
        for (const auto& [key, text] : c.texts) form.setField(key, text);
        form.run(GrooveForm::MakeCodeCommand);
        EXPECT_EQ(ui.texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(form.output(), "");
        EXPECT_EQ(form.focusField(), c.focus);
        EXPECT_FALSE(form.closed());
    }
}

TEST_F(GrooveFormTest, LeavingFieldsFormatsAndKeepsTheGrooveTogether) {
    GrooveForm form(ui, context, disk);
    form.enterField("ZP", "1");
    form.enterField("GW", ".25");
    EXPECT_EQ(form.field("ZP"), "1.");
    EXPECT_EQ(form.field("ZM"), ".75");
    form.enterField("ZM", "-.5");
    EXPECT_EQ(form.field("ZP"), "-.25");
    form.enterField("DB", "1.5");
    EXPECT_EQ(form.field("DF"), "1.5");
    EXPECT_TRUE(ui.texts().empty());

    form.enterField("RB", ".03");
    form.enterField("TW", ".2");
    EXPECT_EQ(ui.texts(), std::vector<std::string>{GrooveToolTooBigMessage});
    EXPECT_EQ(form.field("TW"), ".2");
    EXPECT_TRUE(form.showsBottomRadius());
    EXPECT_FALSE(form.showsToolRadius());
}

TEST_F(GrooveFormTest, CommaSeparatorIsShownInFieldsAndPointsGoIntoTheCode) {
    context.DecimalSeparator = ',';
    GrooveForm form(ui, context, disk);
    fillExample(form);
    form.enterField("GW", ",25");
    EXPECT_EQ(form.field("GW"), ",25");
    form.setField("DN", ",8");
    form.run(GrooveForm::MakeCodeCommand);
    EXPECT_EQ(form.field("DN"), ".8");
    EXPECT_NE(form.output().find("G1X.8F.002"), std::string::npos);
    EXPECT_EQ(form.output().find(','), std::string::npos);
}

TEST_F(GrooveFormTest, SettingsFileKeepsTheFieldsBetweenRuns) {
    {
        GrooveForm form(ui, context, disk);
        fillExample(form);
        form.chooseOption(GrooveForm::RadiusChoice, 1);
        form.chooseOption(GrooveForm::FinishOnlyBox, 1);
        form.run(GrooveForm::MakeCodeCommand);
    }
    EXPECT_EQ(ReadBytes(path("GROOVE.INI")), ".25,.1,1.,1.,.8,0,-.25,0,.01,0,.002,0, 0 , 1 \r\n");
    GrooveForm again(ui, context, disk);
    EXPECT_EQ(again.field("ZM"), "-.25");
    EXPECT_FALSE(again.showsBottomRadius());
    EXPECT_FALSE(again.showsToolRadius());
    EXPECT_EQ(again.option(GrooveForm::ChamferChoice), 0);
    EXPECT_EQ(again.option(GrooveForm::RadiusChoice), 1);
    EXPECT_EQ(again.option(GrooveForm::FinishOnlyBox), 1);

    WriteBytes(path("GROOVE.INI"), "1,2,3,4,5,6,7,8,9,10,11,12,-1 , 0 \r\n");
    GrooveForm chamfer(ui, context, disk);
    EXPECT_EQ(chamfer.field("RT"), "12");
    EXPECT_TRUE(chamfer.chamfer());
    EXPECT_TRUE(chamfer.showsBottomRadius());
    EXPECT_TRUE(chamfer.showsToolRadius());
    EXPECT_EQ(chamfer.option(GrooveForm::FinishOnlyBox), 0);
}

TEST_F(GrooveFormTest, SettingsFileFaults) {
    std::filesystem::create_directory(path("GROOVE.INI"));
    GrooveForm unreadable(ui, context, disk);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].message.text.rfind("Can't read the data file!", 0), 0u);
    EXPECT_EQ(unreadable.field("F"), ".002");
    std::filesystem::remove(path("GROOVE.INI"));

    ui.clear();
    disk.refuseNewFiles(context.AppFolder);
    GrooveForm form(ui, context, disk);
    fillExample(form);
    form.run(GrooveForm::MakeCodeCommand);
    EXPECT_EQ(ui.texts(), std::vector<std::string>{GrooveSaveErrorMessage});
    EXPECT_EQ(form.output(), "");
    EXPECT_FALSE(form.closed());
}

}  // namespace
