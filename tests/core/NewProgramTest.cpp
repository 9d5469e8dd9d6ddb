// New programs: starting codes of every machine group, templates, and the cut-off
// tool and cut-off chamfer windows.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestSupport.h"
#include "base/FileMessages.h"
#include "base/Numbers.h"
#include "base/ScriptedUi.h"
#include "datapage/DataPage.h"
#include "datapage/DataPageForm.h"
#include "editor/NewProgram.h"
#include "editor/ProgramTemplatesForm.h"
#include "generators/CutOffChamferForm.h"
#include "generators/CutOffToolForm.h"

namespace lathpad {
namespace {

namespace fs = std::filesystem;

using test::Lines;

// Answers the new program's windows as a user would: data page fields, OK or
// Cancel, the cut-off tool's hand. The windows open in `context` and share `dataPage`.
class ScriptedSteps : public NewProgramSteps {
  public:
    ScriptedSteps(Ui& ui, const FormContext& context, DataPageShared& dataPage)
        : ui_(ui), context_(context), dataPage_(dataPage) {}
    std::string templatePath;
    std::vector<std::pair<int, std::string>> fields;
    bool cancelDataPage = false;
    bool leftHand = false;
    bool cutOffShown = false;
    bool dataPageShown = false;

    std::string chooseTemplate() override { return templatePath; }
    void editDataPage(Panes& panes) override {
        dataPageShown = true;
        DataPageForm dialog(ui_, context_, dataPage_, panes);
        for (const auto& [field, text] : fields)
            dialog.setField(DataPageForm::FieldKey(field - 1), text);
        dialog.run(cancelDataPage ? DataPageForm::CancelCommand : DataPageForm::OkCommand);
        panes = dialog.panes();
    }
    std::optional<std::string> chooseCutOffTool() override {
        cutOffShown = true;
        CutOffToolForm tool(ui_, context_);
        if (leftHand) tool.chooseOption(CutOffToolForm::HandChoice, 1);
        tool.run(CutOffToolForm::OkCommand);
        return tool.output();
    }

  private:
    Ui& ui_;
    const FormContext& context_;
    DataPageShared& dataPage_;
};

class NewProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("lathpad-newprogram-" + std::to_string(::getpid()));
        fs::create_directories(folder_ / TemplateFolderName);
        context_.AppFolder = folder_.string() + "/";
    }
    void TearDown() override { fs::remove_all(folder_); }

    ScriptedSteps Steps() { return ScriptedSteps(ui_, context_, dataPage_); }

    Panes NewProgram(int type, bool metric, ScriptedSteps& steps) {
        context_.MachineType = type;
        context_.MetricUnits = metric ? 1 : 0;
        Panes panes;
        FillNewProgram(panes, type, metric, steps, {dataPage_, cutOffZ_}, ui_);
        return panes;
    }

    ScriptedUi ui_;
    fs::path folder_;
    FormContext context_;
    DataPageShared dataPage_;
    std::string cutOffZ_;  // the cut-off tool position the programs share
};

TEST_F(NewProgramTest, TypeOneChoosesTurretPositionsByCutOffTool) {
    struct Case {
        const char* tool;
        const char* setLine;
        const char* rapidLine;
    } cases[] = {{"25", "G50X160.Z-.1", "G0X-4.Z-.1T0"},
                 {"12", "G50X-4.Z-.1", "G0X-4.Z-.1T0"},
                 {"5", "G50XZ-.1", "G0XZ-.1T0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        ScriptedSteps steps = Steps();
        steps.fields = {{4, c.tool}};
        Panes panes = NewProgram(1, true, steps);
        auto p1 = Lines(panes[0]);
        ASSERT_EQ(p1.size(), 15u);  // "S1=1500" and "M7" are one entry on two lines
        EXPECT_EQ(p1[2], "G99M52M6M20M79");
        EXPECT_EQ(p1[3], c.setLine);
        EXPECT_EQ(p1[4], "G0Z-1.M3S1=");
        EXPECT_EQ(p1[6], "S1=1500");
        EXPECT_EQ(p1[7], "M7");
        EXPECT_EQ(p1[8], c.rapidLine);
        auto p3 = Lines(panes[2]);
        EXPECT_EQ(p3[0], "$3");
        EXPECT_EQ(p3[10], "M99");
        EXPECT_EQ(p3[11], "$0");     // the data page the dialog wrote stays behind the codes
        EXPECT_EQ(cutOffZ_, "-.1");  // kept for the next program
    }
}

TEST_F(NewProgramTest, TurretStartPositionsOfEveryTypeAndUnit) {
    struct Case {
        int type;
        bool metric;
        const char* cutOffTool;
        const char* x1;
        const char* x2;
    } cases[] = {
        {1, true, "25", "160.", "-4."},   {1, false, "20", "6.3", "-.15"},
        {9, true, "19.9", "-4.", "160."}, {2, false, "10", "-.15", "6.3"},
        {3, true, "20", "152.", "-3."},   {3, false, "30", "6.", "-.1"},
        {3, true, "15", "-3.", "152."},   {3, false, "10", "-.1", "6."},
        {4, true, "20", "104.", "-3."},   {4, false, "21", "4.1", "-.12"},
        {4, true, "11", "-3.", "142."},   {4, false, "11", "-.12", "5.6"},
        {9, false, "9.99", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.metric ? " metric " : " inch ") + c.cutOffTool);
        Panes panes;
        WriteStartingCode(panes, c.type, c.metric, "-.005", c.cutOffTool);
        auto p1 = Lines(panes[0]);
        EXPECT_EQ(p1[3], std::string("G50X") + c.x1 + "Z-.005");
        // The first rapid goes to X2 when X1 is the far (positive) position.
        const std::string rapid = LeadingValue(c.x1) > 0 ? c.x2 : c.x1;
        EXPECT_NE(std::find(p1.begin(), p1.end(), "G0X" + rapid + "Z-.005T0"), p1.end());
        if (c.type != 2 && c.type != 3) {
            EXPECT_EQ(Lines(panes[1])[2], std::string("G50X") + c.x2);
        }
    }
}

TEST_F(NewProgramTest, StartingCodeOfEachGroup) {
    struct Case {
        int type;
        bool metric;
        std::vector<std::string> pane1Head;  // first lines of pane 1
        std::string pane2First;              // first line of pane 2 ("" = empty pane)
        std::string pane3First;
    } cases[] = {
        {2, false, {"O ()", "$1", "G99M52M6M20M79", "G50XZ-.005", "G0Z-.05M3S1="}, "$2", "$3"},
        {3, true, {"O ()", "$1", "G99M52M6M20M79", "G50XZ-.1"}, "$2", "$3"},
        {4,
         false,
         {"O ()", "$1", "G99M52M6M20M79", "G50X-.12Z-.005"},
         "$2",
         "$3"},  // tool 11 by default
        {5,
         false,
         {"O ()", "$1", "G99M52M6", "G50Z-.005", "G0Z-.05M3S1=", "", "M7", "G0Z-.005T0"},
         "$2",
         ""},
        {11,
         false,
         {"O ()", "G99M52", "M6", "G50Z-.005", "G0Z-.05M3S", "", "M7", "G0X-.1Z-.005T0", "M56",
          "M2", "$0"},
         "",
         ""},
        {13,
         true,
         {"O ()", "$1", "G99M52M6", "G50Z-.1", "G0Z-1.M3S1=", "", "M7", "G0X-3.Z-.1T0"},
         "$2",
         ""},
        {17, false, {"O ()", "$1", "G99M52M6", "G50Z-.005"}, "$2", "$3"},
        {19, false, {"O ()", "$1", "G50X? Z?", "M7", "G98G1W? F200."}, "$2", ""},
        {20, false, {"O ()", "", "M2", "$0", "C"}, "", ""},
        {21, false, {"O ()", "$1", "G99M52M6"}, "$2", "$3"},
        {23,
         false,
         {"O ()", "$1", "G99M52M6", "G50Z-.005", "G0Z-.05M3S", "", "M7", "G0X-.04Z-.005T0"},
         "$2",
         ""},
        {24, false, {"O ()", "$1", "G99M52M6"}, "", "$2"},
        {29, false, {"O ()", "$1", "G99M52", "M9", "M6", "G50Z-.005"}, "$2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("machine type " + std::to_string(c.type));
        ScriptedSteps steps = Steps();
        Panes panes = NewProgram(c.type, c.metric, steps);
        auto p1 = Lines(panes[0]);
        ASSERT_GE(p1.size(), c.pane1Head.size());
        EXPECT_EQ(std::vector<std::string>(p1.begin(),
                                           p1.begin() + static_cast<long>(c.pane1Head.size())),
                  c.pane1Head);
        EXPECT_EQ(Lines(panes[1]).empty() ? "" : Lines(panes[1])[0], c.pane2First);
        EXPECT_EQ(Lines(panes[2]).empty() ? "" : Lines(panes[2])[0], c.pane3First);
        EXPECT_EQ(steps.cutOffShown, c.type != 19 && c.type != 20);
    }
}

TEST_F(NewProgramTest, TwoPathBackSpindleCodeGoesBeforeTheDataPage) {
    ScriptedSteps steps = Steps();
    Panes panes = NewProgram(13, false, steps);
    auto p2 = Lines(panes[1]);
    std::vector<std::string> head(p2.begin(), p2.begin() + 13);
    EXPECT_EQ(head, (std::vector<std::string>{"$2", "G99G44M15", "T3000", "G50Z0", "", "", "G999",
                                              "M53", "N999", "M2", "M99", "$0", "A"}));
}

TEST_F(NewProgramTest, MachinesWithoutDataPageOrCancelledPageGetNoCode) {
    for (int type : {6, 7, 8, 15}) {
        ScriptedSteps steps = Steps();
        Panes panes = NewProgram(type, false, steps);
        EXPECT_FALSE(steps.dataPageShown) << type;
        EXPECT_EQ(panes, Panes{}) << type;
    }
    ScriptedSteps cancel = Steps();
    cancel.cancelDataPage = true;
    Panes panes = NewProgram(1, false, cancel);
    EXPECT_EQ(panes, Panes{});
    EXPECT_FALSE(cancel.cutOffShown);

    ScriptedSteps type22 = Steps();
    panes = NewProgram(22, false, type22);
    EXPECT_EQ(Lines(panes[0])[0], "$0");  // the data page only
    EXPECT_FALSE(type22.cutOffShown);
}

TEST_F(NewProgramTest, TemplateIsLoadedAndNoStartingCodeWritten) {
    const std::string path = context_.AppFolder + "CNC-Templets/part.cnc";
    std::ofstream(path) << "O1000\r\nG0X1.\r\n$2\r\nG99\r\n$3\r\nG99M15\r\n";
    ScriptedSteps steps = Steps();
    steps.templatePath = TemplateFullPath("part.cnc", context_.AppFolder);
    EXPECT_EQ(steps.templatePath, path);
    Panes panes = NewProgram(13, false, steps);
    EXPECT_EQ(panes[0], "O1000\r\nG0X1.\r\n");
    EXPECT_EQ(Lines(panes[1])[0], "$2");
    EXPECT_NE(panes[1].find("G99M15\r\n\r\n\r\n$0\r\nA\r\n"),
              std::string::npos);  // $3 merged, then the data page
    EXPECT_TRUE(steps.dataPageShown);
    EXPECT_FALSE(steps.cutOffShown);

    // A template still loads on a machine that gets no data page.
    ScriptedSteps fanuc = Steps();
    fanuc.templatePath = path;
    panes = NewProgram(7, false, fanuc);
    EXPECT_EQ(panes[0], "O1000\r\nG0X1.\r\n$2\r\nG99\r\n$3\r\nG99M15\r\n");
}

TEST_F(NewProgramTest, TemplateErrors) {
    auto missing = LoadTemplate(context_.AppFolder + "none.cnc", 1, ui_);
    EXPECT_FALSE(missing);
    ASSERT_EQ(ui_.shown().size(), 1u);
    const std::string none = context_.AppFolder + "none.cnc";
    EXPECT_EQ(ui_.shown()[0].message.text,
              WithReason("Can't open file: " + none,
                         "cannot read " + none + ": No such file or directory"));

    const std::string big = context_.AppFolder + "big.cnc";
    std::ofstream(big) << std::string(TemplateSizeLimit, 'X');
    EXPECT_FALSE(LoadTemplate(big, 1, ui_));
    EXPECT_EQ(ui_.shown()[1].message.text, "File is too big to load!");
    EXPECT_EQ(ui_.shown()[1].message.title, "ERROR");
    EXPECT_EQ(ui_.shown()[1].message.icon, Icon::Critical);
}

TEST_F(NewProgramTest, TypeTenTemplateSplitsAtSecondHeader) {
    const std::string path = context_.AppFolder + "ten.cnc";
    std::ofstream(path) << "O1\r\nG0X1.\r\n$2\r\nO2\r\nM15\r\n";
    auto panes = LoadTemplate(path, 10, ui_);
    ASSERT_TRUE(panes);
    EXPECT_EQ((*panes)[0], "O1\r\nG0X1.\r\n$2\r\n");
    EXPECT_EQ((*panes)[1], "O2\r\nM15\r\n");
}

TEST_F(NewProgramTest, TemplateWindowListsSavesAndChooses) {
    const std::string ini = context_.AppFolder + TemplateListFileName;
    std::ofstream(ini) << "[Other]\r\nNewFileDesc0=keep\r\n[My "
                          "Lathe]\r\nNewFileDesc0=Bushing\r\nNewFileName0=bush.cnc\r\n";
    ProgramTemplatesForm window(ui_, context_, "My Lathe");
    EXPECT_EQ(window.caption(), "My Lathe");
    EXPECT_EQ(window.machineNames().size(), 30u);  // 29 machine types and the current name
    EXPECT_EQ(window.option(ProgramTemplatesForm::MachineList), 29);
    EXPECT_EQ(window.listRows().size(), 6u);
    EXPECT_EQ(window.listRows()[0], "Bushing");

    window.run("Edit");
    window.setField(ProgramTemplatesForm::DescKey(1), "Pin");
    window.setField(ProgramTemplatesForm::FileKey(1), "/shop/pin.cnc");
    window.run("Save");
    EXPECT_EQ(window.listRows()[1], "Pin");
    EXPECT_EQ(ReadTemplateSection(ini, "Other")[0].description, "keep");
    EXPECT_EQ(ReadTemplateSection(ini, "My Lathe")[1].fileName, "/shop/pin.cnc");

    window.chooseOption(ProgramTemplatesForm::TemplateList, 1);
    window.run("OK");
    EXPECT_EQ(window.templatePath(), "/shop/pin.cnc");

    ProgramTemplatesForm exitWindow(ui_, context_, "My Lathe");
    exitWindow.run("Exit");
    EXPECT_EQ(exitWindow.templatePath(), "");
    EXPECT_EQ(exitWindow.option(ProgramTemplatesForm::TemplateList), -1);
}

TEST_F(NewProgramTest, OkOnARowWithoutAFileGivesTheStartingCode) {
    // No NewCNCFiles.INI at all, and a row with a description but only blanks as file.
    std::ofstream(context_.AppFolder + TemplateListFileName)
        << "[Other]\r\nNewFileDesc1=Nothing yet\r\nNewFileName1=  \r\n";
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        ProgramTemplatesForm window(ui_, context_, "Other");
        window.chooseOption(ProgramTemplatesForm::TemplateList, row);
        window.run("OK");
        EXPECT_TRUE(window.closed());
        EXPECT_EQ(window.templatePath(), "");

        ScriptedSteps steps = Steps();
        steps.templatePath = window.templatePath();
        Panes panes = NewProgram(5, false, steps);
        EXPECT_TRUE(ui_.shown().empty()) << ui_.shown()[0].message.text;
        auto p1 = Lines(panes[0]);
        ASSERT_FALSE(p1.empty());
        EXPECT_EQ(p1[0], "O ()");
    }
}

TEST_F(NewProgramTest, CutOffToolPosition) {
    struct Case {
        int type;
        bool metric;
        bool leftHand;
        const char* z;
    } cases[] = {
        {1, false, false, "-.005"}, {1, false, true, ".901"},  {1, true, false, "-.1"},
        {1, true, true, "22.9"},    {23, false, true, ".245"}, {12, true, true, "16.9"},
        {22, false, true, "-.099"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.leftHand ? " left" : " right"));
        context_.MachineType = c.type;
        context_.MetricUnits = c.metric ? 1 : 0;
        CutOffToolForm tool(ui_, context_);
        EXPECT_EQ(tool.output(), "");  // nothing chosen yet
        if (c.leftHand) tool.chooseOption(CutOffToolForm::HandChoice, 1);
        tool.run(CutOffToolForm::OkCommand);
        EXPECT_TRUE(tool.accepted());
        EXPECT_EQ(tool.output(), c.z);
    }
}

TEST_F(NewProgramTest, ACutOffPositionThatRoundsToNothingIsZero) {
    context_.MachineType = 1;
    CutOffToolForm tool(ui_, context_);
    tool.chooseOption(CutOffToolForm::HandChoice, 1);
    tool.setField(CutOffToolForm::DimensionAField, ".901");
    tool.setField(CutOffToolForm::FacingField, ".099");  // 1 - .901 - .099 is -1e-16 in binary
    tool.run(CutOffToolForm::OkCommand);
    EXPECT_EQ(tool.output(), "0");
}

TEST_F(NewProgramTest, CutOffChamferExample) {
    CutOffChamferForm form(ui_, context_, dataPage_);
    form.setField(CutOffChamferForm::StockDiameterField, "1.");
    form.setField(CutOffChamferForm::TurnedDiameterField, ".75");
    form.enterField(CutOffChamferForm::ChamferAngleField, "45");
    form.enterField(CutOffChamferForm::ChamferLengthField, ".05");
    EXPECT_EQ(form.field(CutOffChamferForm::ChamferDiameterField), ".65");
    form.run(CutOffChamferForm::MakeCodeCommand);
    EXPECT_EQ(form.output(), "G0X1.04\r\nG1X.65F.001\r\nG0X.79\r\nW-.07\r\nG1X.65W.07\r\nX-.1\r\n");
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].message.text,
              "Press  Ctrl-V  to paste code into your program.\r\n\r\n" + form.output());
    EXPECT_TRUE(form.closed());
}

TEST_F(NewProgramTest, CutOffChamferUsesDataPageAndNoseRadius) {
    context_.MachineType = 13;
    Panes program{
        "",
        "$2\r\nM99\r\n$0\r\nA\r\n#814=0000010000\r\n#815=0000001000\r\n#816=0000001000\r\n"
        "#817=0000001000\r\n#822=0000000030\r\n#824=-000000500\r\n",
        ""};
    CutOffChamferForm form(ui_, context_, dataPage_, program);
    EXPECT_EQ(form.field(CutOffChamferForm::StockDiameterField), "1");
    EXPECT_EQ(dataPage_.CutOff.StockDiameter, "1");  // the document's data page is shared
    form.setField(CutOffChamferForm::TurnedDiameterField, ".75");
    form.setField(CutOffChamferForm::ChamferAngleField, "45");
    form.setField(CutOffChamferForm::ChamferDiameterField, ".65");
    form.setField(CutOffChamferForm::NoseRadiusField, ".01");
    form.run(CutOffChamferForm::MakeCodeCommand);
    // g = f = .01 (1 - tan 22.5) = .00586
    EXPECT_EQ(Lines(form.output()),
              (std::vector<std::string>{"G0X1.04", "G1X.6383F.003", "G0X.79", "W-.0759",
                                        "G1X.6383W.0759", "X-.05"}));

    form.enterField(CutOffChamferForm::ChamferDiameterField, ".55");
    EXPECT_EQ(form.field(CutOffChamferForm::ChamferLengthField), ".1");
}

TEST_F(NewProgramTest, CutOffChamferRefusesFlatAngle) {
    CutOffChamferForm form(ui_, context_, dataPage_);
    form.setField(CutOffChamferForm::ChamferAngleField, "0");
    form.run(CutOffChamferForm::MakeCodeCommand);
    EXPECT_EQ(form.output(), "");
    EXPECT_EQ(ui_.shown().at(0).message.text, ChamferAngleMessage);
}

}  // namespace
}  // namespace lathpad
