#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/generators/GeneratorTestSupport.h"
#include "generators/PeckDrillForm.h"
#include "machine/FolderParameters.h"

using namespace lathpad;
using lathpad::test::CodeLines;
using lathpad::test::ReadBytes;
using lathpad::test::WriteBytes;

namespace {

class PeckDrillFormTest : public lathpad::test::GeneratorTest {
  protected:
    PeckDrillFormTest() { std::filesystem::create_directory(programFolder); }

    // The form, answering its file chooser with `chosen` ("" for none).
    std::unique_ptr<PeckDrillForm> makeForm(std::string chosen) {
        return std::make_unique<PeckDrillForm>(
            ui, context,
            [this, chosen](std::string& path) {
                ++chooserCalls;
                path = chosen;
                return !chosen.empty();
            },
            DefaultMachineSettings(), disk);
    }

    // The hole of the worked example: 0 to .5 in pecks of .2, .15 and .1.
    static void fillExample(PeckDrillForm& form) {
        for (const auto& [index, text] : std::map<int, std::string>{
                 {2, "0"}, {3, ".5"}, {4, ".2"}, {5, ".15"}, {6, ".1"}, {11, ".002"}})
            form.setField(PeckDrillForm::FieldKey(index), text);
    }

    void writeMachine(int type, int metric) const {
        MachineSettings settings = DefaultMachineSettings();
        settings.MachType = static_cast<std::int16_t>(type);
        settings.Metric = static_cast<std::int16_t>(metric);
        WriteBytes(programFolder + "/LATHPAD.PRM", FormatPrmText(settings));
    }

    const std::string programFolder = folder.path() + "/programs";
    const std::string programPath = programFolder + "/PECK.CNC";
    int chooserCalls = 0;
};

TEST_F(PeckDrillFormTest, WorkedExampleIsWrittenToTheChosenFile) {
    auto form = makeForm(programPath);
    fillExample(*form);
    form->run(PeckDrillForm::MakeCommand);
    const std::string expected =
        CodeLines({"O0001(SUB-FOR-PECK-DRILL)", "G0Z-.02", "G1Z.2F.002", "G0Z-.05", "G4P0", "Z.18",
                   "G1Z.35", "G0Z-.05", "G4P0", "Z.33", "G1Z.45", "G0Z-.05", "G4P0", "Z.43",
                   "G1Z.5", "G0Z-.05", "M99"});
    EXPECT_EQ(form->output(), expected);
    EXPECT_EQ(ReadBytes(programPath), expected);
    EXPECT_EQ(ReadBytes(path("PDRILL.INI")), "0001,Z,0,.5,.2,.15,.1,.02,-.05,0,1,.002,0,");
    EXPECT_TRUE(ui.texts().empty());
    EXPECT_TRUE(form->closed());
}

TEST_F(PeckDrillFormTest, ProgramsForEachAxisFeedAndMachine) {
    struct Case {
        const char* name;
        std::map<int, std::string> texts;  // over the worked example's
        int machineType;
        int metric;
        std::vector<std::string> code;
    };
    const Case cases[] = {
        {"first peck reaching the end",
         {{3, ".1"}},
         8,
         0,
         {"O0001(SUB-FOR-PECK-DRILL)", "G0Z-.02", "G1Z.1F.002", "G0Z-.05", "G4P0", "M99"}},
        {"feed out of the hole",
         {{3, ".3"}, {12, "20"}},
         8,
         0,
         {"O0001(SUB-FOR-PECK-DRILL)", "G1Z-.02F20", "Z.2F.002", "Z-.05F20", "G4P0", "Z.18",
          "Z.3F.002", "Z-.05F20", "M99"}},
        {"machine type 6 has a bare header",
         {{3, ".1"}},
         6,
         0,
         {"O0001", "G0Z-.02", "G1Z.1F.002", "G0Z-.05", "G4P0", "M99"}},
        {"X axis drills a diameter toward smaller values",
         {{1, "x"}, {2, "1."}, {3, ".5"}, {4, ".1"}, {5, ".1"}, {6, ".1"}, {8, "1.1"}},
         8,
         0,
         {"O0001(SUB-FOR-PECK-DRILL)", "G0X1.04", "G1X.8F.002", "G0X1.1", "G4P0", "X.84", "G1X.6",
          "G0X1.1", "G4P0", "X.64", "G1X.5", "G0X1.1", "M99"}},
        {"dwell after every second peck, and a start at the clearance",
         {{2, ".02"}, {9, "100"}, {10, "2"}},
         8,
         0,
         {"O0001(SUB-FOR-PECK-DRILL)", "G0Z0", "G1Z.22F.002", "G0Z-.05", "Z.2", "G1Z.37", "G0Z-.05",
          "G4P100", "Z.35", "G1Z.47", "G0Z-.05", "Z.45", "G1Z.5", "G0Z-.05", "M99"}},
        {"no dwell when the count is never reached; typed numbers tidied",
         {{8, "-0.050"}, {10, "0"}, {3, ".3"}},
         8,
         0,
         {"O0001(SUB-FOR-PECK-DRILL)", "G0Z-.02", "G1Z.2F.002", "G0Z-.05", "Z.18", "G1Z.3",
          "G0Z-.05", "M99"}},
        {"metric folder: three decimals",
         {{3, "5"}, {4, "3"}, {5, "3"}, {7, ".5"}, {8, "-1"}, {11, ".05"}},
         8,
         1,
         {"O0001(SUB-FOR-PECK-DRILL)", "G0Z-.5", "G1Z3.F.05", "G0Z-1", "G4P0", "Z2.5", "G1Z5.",
          "G0Z-1", "M99"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeMachine(c.machineType, c.metric);
        std::filesystem::remove(path("PDRILL.INI"));  // each case starts from the defaults
        auto form = makeForm(programPath);
        fillExample(*form);
        for (const auto& [index, text] : c.texts)
            form->setField(PeckDrillForm::FieldKey(index), text);
        form->run(PeckDrillForm::MakeCommand);
        EXPECT_EQ(form->output(), CodeLines(c.code));
        EXPECT_EQ(ReadBytes(programPath), CodeLines(c.code));
    }
}

TEST_F(PeckDrillFormTest, TidyingWritesNumbersTheShortWay) {
    const std::pair<const char*, const char*> cases[] = {
        {"G0Z-0.050", "G0Z-.05"}, {"G0Z1.500", "G0Z1.5"},
        {"G0Z0.000", "G0Z0"},     {"G0Z10", "G0Z10"},
        {"G0Z0", "G0Z0"},         {"G1Z.2 F.002", "G1Z.2F.002"},
        {"G0Z.", "G0Z."},         {"Z-0.F20", "Z0F20"},
        {"G4P0", "G4P0"},         {"O0001(SUB-FOR-PECK-DRILL)", "O0001(SUB-FOR-PECK-DRILL)"},
        {"G1Y0.2500", "G1Y.25"},
    };
    for (const auto& [line, tidy] : cases) EXPECT_EQ(TidyPeckLine(line), tidy) << line;
}

TEST_F(PeckDrillFormTest, InputThatCannotDrillTheHoleIsRefused) {
    struct Case {
        std::map<int, std::string> texts;
        const char* message;
        int focus;
    };
    const Case cases[] = {
        {{{4, "0"}}, "Amount of 1st peck must be more than 0!", 4},
        {{{5, "-.1"}}, "Amount of 2nd peck must be more than 0!", 5},
        {{{6, "0"}}, "Amount of 3rd and all pecks must be more than 0!", 6},
        {{{3, "1."}, {6, ".0001"}},
         "The program would be longer than 1000 lines! Make the Amount of 3rd and all pecks "
         "bigger.",
         6},
        {{{1, "W"}}, "Peck with X Y or Z axis: type X, Y or Z.", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ui.clear();
        auto form = makeForm(programPath);
        fillExample(*form);
        for (const auto& [index, text] : c.texts)
            form->setField(PeckDrillForm::FieldKey(index), text);
        form->run(PeckDrillForm::MakeCommand);
        EXPECT_EQ(ui.texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(form->focusField(), PeckDrillForm::FieldKey(c.focus));
        EXPECT_FALSE(std::filesystem::exists(programPath));
        EXPECT_FALSE(form->closed());
    }
}

TEST_F(PeckDrillFormTest, NoFileChosenWritesNothing) {
    auto form = makeForm("");
    fillExample(*form);
    form->run(PeckDrillForm::MakeCommand);
    EXPECT_EQ(chooserCalls, 1);
    EXPECT_FALSE(std::filesystem::exists(path("PDRILL.INI")));
    EXPECT_EQ(form->output(), "");
    EXPECT_FALSE(form->closed());
}

TEST_F(PeckDrillFormTest, SettingsFileIsReadBackAndItsFaultsDoNotStopTheRun) {
    WriteBytes(path("PDRILL.INI"), "0002,X,1.,.5,.1,.1,.1,.02,1.1,0,1,.003,0,");
    auto form = makeForm(programPath);
    EXPECT_EQ(form->field("Text(0)"), "0002");
    EXPECT_EQ(form->field("Text(1)"), "X");
    EXPECT_EQ(form->field("Text(11)"), ".003");

    disk.refuseNewFiles(context.AppFolder);
    std::filesystem::remove(path("PDRILL.INI"));
    form->run(PeckDrillForm::MakeCommand);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].message.text.rfind("Can't save the data file!", 0), 0u);
    EXPECT_EQ(ReadBytes(programPath).substr(0, 7), "O0002(S");

    ui.clear();
    std::filesystem::create_directory(path("PDRILL.INI"));
    auto unreadable = makeForm(programPath);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].message.text.rfind("Can't read the data file!", 0), 0u);
    EXPECT_EQ(unreadable->field("Text(0)"), "0001");
}

TEST_F(PeckDrillFormTest, ProtectedProgramFileAsksToTryAgain) {
    struct Case {
        int error;
        const char* question;
    };
    for (const Case& c : {Case{EACCES, "Disk is write protected! Try Again?"},
                          Case{ENXIO, "Disk not ready! Try again?"}}) {
        SCOPED_TRACE(c.question);
        ui.clear();
        WriteBytes(programPath, "old");  // the user agreed to replace it
        disk.protect(programPath, c.error);
        ui.addAnswer("yes");
        ui.addAnswer("no");
        auto form = makeForm(programPath);
        fillExample(*form);
        form->run(PeckDrillForm::MakeCommand);
        ASSERT_EQ(ui.shown().size(), 2u);
        for (const auto& shown : ui.shown()) {
            EXPECT_EQ(shown.message.text.rfind(c.question, 0), 0u);
            EXPECT_EQ(shown.message.title, "File Open Error!");
            EXPECT_EQ(shown.message.buttons, Buttons::YesNo);
            EXPECT_EQ(shown.message.defaultButton, Answer::No);
        }
        EXPECT_EQ(ReadBytes(programPath), "old");
        EXPECT_EQ(form->output(), "");
        EXPECT_FALSE(form->closed());
    }
}

TEST_F(PeckDrillFormTest, CommaSeparatorTextsBecomePoints) {
    context.DecimalSeparator = ',';
    auto form = makeForm(programPath);
    fillExample(*form);
    form->setField("Text(3)", ",1");
    form->run(PeckDrillForm::MakeCommand);
    EXPECT_EQ(form->field("Text(3)"), ".1");
    EXPECT_EQ(form->output(), CodeLines({"O0001(SUB-FOR-PECK-DRILL)", "G0Z-.02", "G1Z.1F.002",
                                         "G0Z-.05", "G4P0", "M99"}));
}

}  // namespace
