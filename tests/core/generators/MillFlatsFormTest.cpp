#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/generators/GeneratorTestSupport.h"
#include "generators/MillFlatsForm.h"

using namespace lathpad;
using lathpad::test::CodeLines;
using lathpad::test::ReadBytes;
using lathpad::test::WriteBytes;

namespace {

using Texts = std::map<std::string, std::string>;
using Choices = std::vector<std::pair<const char*, int>>;

class MillFlatsFormTest : public lathpad::test::GeneratorTest {
  protected:
    MillFlatsFormTest() { context.MachineType = 1; }

    // The flats of the worked example: four flats .8 across on a 1. diameter, a .25
    // endmill at 1000 RPM feeding 5 per minute.
    std::unique_ptr<MillFlatsForm> exampleForm(const Texts& texts = {},
                                               const Choices& choices = {}) {
        std::filesystem::remove(path("MILL.INI"));  // every form starts from the defaults
        auto form = std::make_unique<MillFlatsForm>(ui, context, disk);
        for (const auto& [key, text] : Texts{{"DT", "1."},
                                             {"DE", ".25"},
                                             {"DF", ".8"},
                                             {"N", "4"},
                                             {"ZP", "-.5"},
                                             {"Text1(5)", "1000"},
                                             {"Text1(7)", "5."}})
            form->setField(key, text);
        for (const auto& [key, text] : texts) form->setField(key, text);
        for (const auto& [group, index] : choices) form->chooseOption(group, index);
        return form;
    }
};

TEST_F(MillFlatsFormTest, WorkedExampleOnMachineTypeOne) {
    auto form = exampleForm();
    form->setField("Text1(7)", "");
    form->enterField("Text1(7)", "5");
    EXPECT_EQ(form->field("Text1(7)"), "5.");
    form->run(MillFlatsForm::MakeCodeCommand);
    const std::string code =
        CodeLines({"M5", "M74G28H1", "G98M18M81S3=1000", "G50U2.W-1.C0", "G0X.93Z-.625T?(ADD HERE)",
                   "G0C0", "G1X-.93F5.", "G0C90.", "G1X.93", "G0C180.", "G1X-.93", "G0C270.",
                   "G1X.93", "G50U-2.W1.", "M82M20", "G99"});
    EXPECT_EQ(form->output(), code);
    EXPECT_EQ(
        ui.texts().back(),
        "Press  Ctrl-V  to paste code for a QX-01 Mitsubishi into your program.\r\n\r\n" + code);
    EXPECT_TRUE(form->closed());
}

TEST_F(MillFlatsFormTest, CodeForEachMachineFamilyAndOption) {
    struct Case {
        const char* name;
        int machineType;
        bool metric;
        Texts texts;
        Choices choices;
        std::vector<std::string> code;
    };
    const Case cases[] = {
        {"three flats across X return to the start side",
         1,
         false,
         {{"N", "3"}},
         {},
         {"M5", "M74G28H1", "G98M18M81S3=1000", "G50U2.W-1.C0", "G0X.93Z-.625T?(ADD HERE)", "G0C0",
          "G1X-.93F5.", "G0C120.", "G1X.93", "G0C240.", "G1X-.93", "G1X.93", "G50U-2.W1.", "M82M20",
          "G99"}},
        {"macro codes cut two flats a pass",
         1,
         false,
         {{"N", "3"}},
         {{"Option4", 1}},
         {"M5", "M74G28H1", "G98M18M81S3=1000", "G50U2.W-1.C0", "#140=0", "WHILE [#140 LT 360] DO1",
          "G0X.93Z-.625T?(ADD HERE)", "G0C#140", "G1X-.93F5.", "#140=#140+ 120", "G0C#140",
          "G1X.93", "#140=#140+ 120", "END1", "G1X.93", "G50U-2.W1.", "M82M20", "G99"}},
        {"gang Y-axis of type 4 clamps the spindle for every cut",
         4,
         false,
         {},
         {},
         {"M5",      "M70",      "G98M80S3=1000", "G50W-.5905C0", "G0Y.465Z-.625T?(ADD HERE)",
          "X.8",     "G0C0",     "M21",           "G1Y-.465F5.",  "M22",
          "G0C90.",  "M21",      "G1Y.465",       "M22",          "G0C180.",
          "M21",     "G1Y-.465", "M22",           "G0C270.",      "M21",
          "G1Y.465", "M22",      "G0X1.1",        "G50W.5905",    "M82M71",
          "G99"}},
        {"metric sub spindle side, turret 2, adjustable holder: offsets in millimetres",
         1,
         true,
         {{"DT", "25"}, {"DE", "6"}, {"DF", "20"}, {"ZP", "-10"}, {"Text1(7)", "100."}},
         {{"Option2", 1}, {"Option3", 1}},
         {"M25", "G98M84S4=1000", "G50U40.8W-25.4", "G0X23.Z-13.T?(ADD HERE)", "M78S0",
          "G1X-23.F100.", "M78S90.", "G1X23.", "M78S180.", "G1X-23.", "M78S270.", "G1X23.",
          "G50U-40.8W25.4", "M85M79", "G99"}},
        {"type 9 turret 2 using Y, the back of the mill at Z",
         9,
         false,
         {},
         {{"Option1", 1}, {"Option3", 2}, {"Option5", 1}},
         {"M5",       "M74G28H1",    "G98M18M84S4=1000",
          "G210",     "G50W-1.C0Y0", "G0Y.465Z-.375T?(ADD HERE)",
          "X.8",      "G0C0",        "G1Y-.465F5.",
          "G0C90.",   "G1Y.465",     "G0C180.",
          "G1Y-.465", "G0C270.",     "G1Y.465",
          "G0X1.1",   "G50W1.",      "M85M20",
          "G99",      "G211"}},
        {"type 32 shifts W the other way",
         32,
         false,
         {},
         {},
         {"M5", "G98", "M58S1000", "G50W.5905", "G0Y.93Z-.625T?(ADD HERE)", "X.8", "M28S0",
          "G1Y-.93F5.", "M28S90.", "G1Y.93", "M28S180.", "G1Y-.93", "M28S270.", "G1Y.93", "G0X1.1",
          "G50W-.5905", "M60", "G99"}},
        {"type 28 with the C axis indexes any angle",
         28,
         false,
         {{"N", "6"}},
         {{"Option3", 1}},
         {"(M5)",     "G98",      "M58S3=1000", "G50W-.5905", "G0Y.93Z-.625T?(ADD HERE)",
          "X.8",      "M18C0",    "G1Y-.93F5.", "M18C60.",    "G1Y.93",
          "M18C120.", "G1Y-.93",  "M18C180.",   "G1Y.93",     "M18C240.",
          "G1Y-.93",  "M18C300.", "G1Y.93",     "G0X1.1",     "G50W.5905",
          "M60M5",    "G99"}},
        {"type 12 starts the spindle on the G98 line",
         12,
         false,
         {{"N", "2"}},
         {{"Option3", 1}},
         {"M5", "G98M58S3=1000", "G50W-.5905", "G0Y.93Z-.625T?(ADD HERE)", "X.8", "M18K1C0",
          "G1Y-.93F5.", "M18K1C180.", "G1Y.93", "G0X1.1", "G50W.5905", "M60M5", "G99"}},
        {"type 23 mills across Y as a radius and closes with two lines",
         23,
         false,
         {{"N", "2"}},
         {},
         {"M5", "G98M80S1000", "G50W-.1968", "G0Y.465Z-.625T?(ADD HERE)", "X.8", "M28S0",
          "G1Y-.465F5.", "M28S180.", "G1Y.465", "G0X1.1", "G50W.1968", "M82", "M20", "G99"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        context.MachineType = c.machineType;
        context.MetricUnits = c.metric ? 1 : 0;
        auto form = exampleForm(c.texts, c.choices);
        form->run(MillFlatsForm::MakeCodeCommand);
        EXPECT_EQ(form->output(), CodeLines(c.code));
    }
}

TEST_F(MillFlatsFormTest, RefusesWhatTheMachineCannotCut) {
    struct Case {
        int machineType;
        Texts texts;
        Choices choices;
        std::string message;
        const char* focus;
    };
    const Case cases[] = {
        {13, {{"N", "7"}}, {}, "The QX-13 Mitsubishi can't index to 51.42857", "N"},
        {1, {{"N", "7"}}, {{"Option2", 1}}, "The QX-01 Mitsubishi can't index to 51.42857", "N"},
        {5, {{"N", "16"}}, {}, "The QX-05 Mitsubishi can't index to 22.5", "N"},
        {6,
         {},
         {},
         "The QX-06 Yasnac has no milling axis for flats. Choose the machine type of the folder "
         "in the parameters.",
         ""},
        {1, {{"N", "0"}}, {}, MillErrorMessage, "DT"},
        {1, {{"DT", "1.7e308"}}, {}, MillErrorMessage, "DT"},
        {1, {{"DF", "1.2"}}, {}, MillErrorMessage, "DT"},
        {1, {{"N", "-2"}}, {}, "The Number Of Flats must be more than 0 and at most 360!", "N"},
        {27, {{"N", "1000"}}, {}, "The Number Of Flats must be more than 0 and at most 360!", "N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ui.clear();
        context.MachineType = c.machineType;
        auto form = exampleForm(c.texts, c.choices);
        form->run(MillFlatsForm::MakeCodeCommand);
        EXPECT_EQ(ui.texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(form->focusField(), c.focus);
        EXPECT_EQ(form->output(), "");
        EXPECT_FALSE(form->closed());
    }
}

TEST_F(MillFlatsFormTest, CuttingDataFollowTheFieldLeft) {
    struct Case {
        bool metric;
        Texts texts;
        const char* left;
        Texts expected;
    };
    const Case cases[] = {
        // 12 x 2000 / (3.14157 x .25) = 30557, over the live tool's 20000
        {false, {{"DE", ".25"}}, "Text1(4)=3000", {{"Text1(4)", "1309"}, {"Text1(5)", "20000"}}},
        {false, {{"Text1(4)", "200"}}, "DE=.25", {{"Text1(5)", "3055"}}},
        {false, {{"DE", ".25"}}, "Text1(5)=1000", {{"Text1(4)", "65"}}},
        {false, {{"Text1(5)", "1000"}}, "Text1(7)=5", {{"Text1(6)", ".005"}, {"Text1(7)", "5."}}},
        {false, {{"Text1(5)", "2000"}}, "Text1(6)=.001", {{"Text1(7)", "2."}}},
        {true, {{"DE", "10"}}, "Text1(4)=100", {{"Text1(5)", "3183"}}},
        {true, {{"DE", "10"}}, "Text1(5)=1000", {{"Text1(4)", "31.4"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        context.MetricUnits = c.metric ? 1 : 0;
        MillFlatsForm form(ui, context, disk);
        for (const auto& [key, text] : c.texts) form.setField(key, text);
        const std::string left = c.left;
        form.enterField(left.substr(0, left.find('=')), left.substr(left.find('=') + 1));
        for (const auto& [key, text] : c.expected) EXPECT_EQ(form.field(key), text) << key;
    }
}

TEST_F(MillFlatsFormTest, CommaSeparatorFieldsAreKeptWithPoints) {
    context.DecimalSeparator = ',';
    MillFlatsForm form(ui, context, disk);
    form.setField("DE", "0,25");
    form.enterField("Text1(4)", "200");
    EXPECT_EQ(form.field("DE"), "0.25");
    EXPECT_EQ(form.field("Text1(4)"), "200.");
    EXPECT_EQ(form.field("Text1(5)"), "3055");

    auto example = exampleForm({{"DF", ",8"}});
    example->run(MillFlatsForm::MakeCodeCommand);
    EXPECT_EQ(example->field("DF"), ".8");
    EXPECT_NE(example->output().find("G0X.93Z-.625"), std::string::npos);
}

TEST_F(MillFlatsFormTest, WindowFollowsTheMachineType) {
    struct Case {
        int machineType;
        bool holder, indexType, location, gang, side, macro;
        const char* holderCaption;
    };
    const Case cases[] = {
        {1, true, false, true, false, true, true, "PHX-1 Fixd"},
        {3, true, false, true, false, true, true, "PHX-3 Fixd"},
        {17, true, false, true, true, true, true, "PHX-3 Fixd"},
        {26, true, false, true, true, true, true, "PHX-1 Fixd"},
        {13, true, true, false, false, false, true, "Indexing (M28S)"},
        {30, true, true, false, false, false, false, "Indexing (M28S)"},
        {19, true, true, false, false, true, true, "Indexing (M28S)"},
        {10, false, false, false, false, false, true, ""},
        {6, false, false, false, false, true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machineType);
        const MillLayout layout = MillLayoutFor(c.machineType);
        EXPECT_EQ(layout.holderShown, c.holder);
        EXPECT_EQ(layout.holderIsIndexType, c.indexType);
        EXPECT_EQ(layout.locationShown, c.location);
        EXPECT_EQ(layout.gangLocation, c.gang);
        EXPECT_EQ(layout.sideShown, c.side);
        EXPECT_EQ(layout.macroShown, c.macro);
        EXPECT_EQ(layout.holderCaption0, c.holderCaption);
    }
    context.MachineType = 30;
    context.MetricUnits = 1;
    MillFlatsForm form(ui, context, disk);
    EXPECT_EQ(form.caption(), "Milling Flats QX-30 Fanuc in Metric");
    EXPECT_EQ(form.label(4), "&SMM=");
    EXPECT_EQ(form.label(7), "MP&M=");
    EXPECT_FALSE(form.layout().holderChoice1Shown);
}

TEST_F(MillFlatsFormTest, LocationSideAndHolderChoicesWorkTogether) {
    context.MachineType = 9;
    MillFlatsForm form(ui, context, disk);
    form.chooseOption(MillFlatsForm::SideChoice, 1);
    EXPECT_EQ(form.option(MillFlatsForm::LocationChoice), 1);
    EXPECT_TRUE(form.useYShown());
    form.chooseOption(MillFlatsForm::HolderChoice, 2);
    form.chooseOption(MillFlatsForm::LocationChoice, 0);
    EXPECT_EQ(form.option(MillFlatsForm::HolderChoice), 0);
    EXPECT_FALSE(form.useYShown());

    context.MachineType = 4;
    MillFlatsForm gang(ui, context, disk);
    gang.chooseOption(MillFlatsForm::LocationChoice, 0);
    EXPECT_FALSE(gang.layout().holderShown);
    gang.chooseOption(MillFlatsForm::LocationChoice, 1);
    EXPECT_TRUE(gang.layout().holderShown);
}

TEST_F(MillFlatsFormTest, SettingsFileKeepsFieldsAndChoices) {
    auto form = exampleForm({}, {{"Option2", 1}, {"Option4", 1}, {"Option5", 1}});
    form->run(MillFlatsForm::MakeCodeCommand);
    EXPECT_EQ(ReadBytes(path("MILL.INI")), "1.,.25,.8,4,,1000,,5.,-.5,1,1,0,1,1\r\n");

    WriteBytes(path("MILL.INI"), "2.,.5,1.5,6,,500,,,-1.,1,0,2,1,0\r\n");
    context.MachineType = 26;
    MillFlatsForm again(ui, context, disk);
    EXPECT_EQ(again.field("DT"), "2.");
    EXPECT_EQ(again.field("ZP"), "-1.");
    EXPECT_EQ(again.option(MillFlatsForm::LocationChoice), 1);
    EXPECT_EQ(again.option(MillFlatsForm::HolderChoice), 2);
    EXPECT_EQ(again.option(MillFlatsForm::CodeChoice), 1);

    // Choices of frames the machine type does not show are not taken over.
    context.MachineType = 30;
    MillFlatsForm hidden(ui, context, disk);
    EXPECT_EQ(hidden.option(MillFlatsForm::LocationChoice), 0);
    EXPECT_EQ(hidden.option(MillFlatsForm::HolderChoice), 0);
    EXPECT_EQ(hidden.option(MillFlatsForm::CodeChoice), 0);
}

TEST_F(MillFlatsFormTest, SettingsFileFaultsDoNotStopTheCode) {
    std::filesystem::create_directory(path("MILL.INI"));
    MillFlatsForm unreadable(ui, context, disk);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].message.text.rfind("Can't read the data file!", 0), 0u);
    std::filesystem::remove(path("MILL.INI"));

    ui.clear();
    disk.refuseNewFiles(context.AppFolder);
    auto form = exampleForm();
    form->run(MillFlatsForm::MakeCodeCommand);
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(ui.shown()[0].message.text.rfind("Can't save the data file!", 0), 0u);
    EXPECT_NE(form->output(), "");
}

}  // namespace
