// The engraving window's model: field events, SCRIBER.INI, "Calc DPM" and writing
// the sub-program file with its questions and failures.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FaultyDisk.h"
#include "TestSupport.h"
#include "base/FileMessages.h"
#include "base/ScriptedUi.h"
#include "editor/DocumentFiles.h"
#include "generators/EngraveForm.h"

using namespace lathpad;
using F = EngraveFields;
namespace fs = std::filesystem;

namespace {

// Keeps the starting path of every file chooser shown.
class ChooserUi : public ScriptedUi {
  public:
    using ScriptedUi::ScriptedUi;
    std::optional<std::string> chooseFile(const FileChoice& choice) override {
        startPaths.push_back(choice.initialPath);
        return ScriptedUi::chooseFile(choice);
    }
    std::vector<std::string> startPaths;
};

std::string Key(int index) { return EngraveForm::TextKey(index); }

class EngraveFormTest : public ::testing::Test {
  protected:
    std::string appFolder() const { return appDir_.path() + "/"; }
    std::string work(const std::string& name) const { return workDir_.file(name); }

    std::unique_ptr<EngraveForm> open(Ui& ui, char separator = '.') {
        FormContext context;
        context.AppFolder = appFolder();
        context.DecimalSeparator = separator;
        EngraveFolder folder;
        folder.working = workDir_.path();
        folder.chooseName = [&ui](std::string& path, const std::string& title) {
            return ChooseSaveAsName(path, title, FileDialogDefaults{}, ui, false);
        };
        return std::make_unique<EngraveForm>(ui, context, folder, disk_);
    }

    test::TempDir appDir_, workDir_;
    test::FaultyDisk disk_;
};

}  // namespace

TEST_F(EngraveFormTest, OpensWithTheDefaults) {
    ScriptedUi ui;
    auto form = open(ui);
    const EngraveFields defaults = DefaultEngraveFields();
    for (int i = 0; i < F::Count; ++i) EXPECT_EQ(form->field(Key(i)), defaults.text[i]) << i;
    EXPECT_EQ(form->field(Key(F::Height)), ".1");
    EXPECT_EQ(form->field(Key(F::HeightAxis)), "YVD");
    EXPECT_EQ(form->field(Key(F::PolarFeed)), "100.");
    EXPECT_EQ(form->option(EngraveForm::HeightCentreBox), 0);
    EXPECT_EQ(form->option(EngraveForm::WidthCentreBox), 0);
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_EQ(form->commands(), (std::vector<std::string>{"Make CNC Sub", "Exit", "Calc DPM"}));
}

TEST_F(EngraveFormTest, LeavingTheTextProposesAFileNameAndMeasures) {
    struct Case {
        std::string text;
        std::string fileName;
        std::string wide, high;
    };
    for (const Case& c : {Case{"AB", "AB.CNC", ".1732 MAX WIDE", ".2 MAX HIGH"},
                          Case{"PART 7-A.1", "PART 7-A.1.CNC", ".8924 MAX WIDE", ".2 MAX HIGH"},
                          Case{"A/B\r\nc,D", "ABD.CNC", ".2797 MAX WIDE", ".52 MAX HIGH"}}) {
        SCOPED_TRACE(c.text);
        ScriptedUi ui;
        auto form = open(ui);
        form->enterField(Key(F::Text), c.text);
        EXPECT_EQ(form->field(Key(F::FileName)), c.fileName);
        EXPECT_EQ(form->field(Key(F::Text)), c.text + "\r\n");  // the text gets its line end
        EXPECT_EQ(form->field(EngraveForm::WidthLabel), c.wide);
        EXPECT_EQ(form->field(EngraveForm::HeightLabel), c.high);
    }
}

TEST_F(EngraveFormTest, FocusOnTheSizeFieldsBlanksTheLabels) {
    ScriptedUi ui;
    auto form = open(ui);
    form->enterField(Key(F::Text), "AB");
    for (int index = 0; index < F::Count; ++index) {
        SCOPED_TRACE(index);
        form->enterField(Key(F::Feed), "10.");  // measures again
        ASSERT_FALSE(form->field(EngraveForm::WidthLabel).empty());
        form->focusField(Key(index));
        bool blanks = index == F::Text || index == F::Height || index == F::HeightAxis ||
                      index == F::WidthAxis || index == F::Depth;
        EXPECT_EQ(form->field(EngraveForm::WidthLabel).empty(), blanks);
        EXPECT_EQ(form->field(EngraveForm::HeightLabel).empty(), blanks);
    }
}

TEST_F(EngraveFormTest, LeavingTheHeightProposesTheSerif) {
    for (const auto& [height, serif] : std::vector<std::pair<std::string, std::string>>{
             {".2", ".025"}, {".1", ".0125"}, {"1", ".125"}, {"10", "1.25"}, {"3mm", ".375"}}) {
        SCOPED_TRACE(height);
        ScriptedUi ui;
        auto form = open(ui);
        form->enterField(Key(F::Height), height);
        EXPECT_EQ(form->field(Key(F::Serif)), serif);
    }
}

TEST_F(EngraveFormTest, PolarAxisWithTooSmallADiameterIsReportedWhenMeasuring) {
    ScriptedUi ui;
    auto form = open(ui);
    form->setField(Key(F::Text), "A");
    form->setField(Key(F::Depth), ".05");
    form->enterField(Key(F::WidthAxis), "CHP");
    EXPECT_EQ(ui.texts(), (std::vector<std::string>{DepthTooSmallMessage}));
    EXPECT_TRUE(form->field(EngraveForm::WidthLabel).empty());
}

TEST_F(EngraveFormTest, CalcDpmFromTheFeedAndTheDiameter) {
    struct Case {
        std::string feed, depth, polarFeed;
        bool refused;
    };
    for (const Case& c : {Case{"10.", "1", "1145.9", false}, Case{"5", "2.5", "229.2", false},
                          Case{"10.", "0", "100.", true}, Case{"10.", "-1", "100.", true}}) {
        SCOPED_TRACE(c.feed + " " + c.depth);
        ScriptedUi ui;
        auto form = open(ui);
        form->setField(Key(F::Feed), c.feed);
        form->setField(Key(F::Depth), c.depth);
        ASSERT_TRUE(form->run(EngraveForm::CalcDpmCommand));
        EXPECT_EQ(form->field(Key(F::PolarFeed)), c.polarFeed);
        EXPECT_EQ(ui.texts().empty(), !c.refused);
    }
}

TEST_F(EngraveFormTest, SettingsAreKeptBetweenOpenings) {
    {
        ScriptedUi ui;
        auto form = open(ui);
        form->setField(Key(F::Text), "LINE \"ONE\"\r\nLINE, TWO\r\n");
        form->setField(Key(F::HeightAxis), "XUR");
        form->setField(Key(F::ProgramNumber), "O1234");
        form->chooseOption(EngraveForm::WidthCentreBox, 1);
        ASSERT_TRUE(form->run(EngraveForm::ExitCommand));
        EXPECT_TRUE(form->closed());
        EXPECT_TRUE(ui.shown().empty());
    }
    const std::string saved = test::ReadBytes(appFolder() + "SCRIBER.INI");
    std::vector<std::string> lines = test::Lines(saved);
    ASSERT_EQ(lines.size(), 20u);  // the text's line break stays inside its quotes
    EXPECT_EQ(lines[0], "\"LINE \"\"ONE\"\"");
    EXPECT_EQ(lines[2], "\"");
    EXPECT_EQ(lines[3], "\".1\"");
    EXPECT_EQ(lines[18], "0");
    EXPECT_EQ(lines[19], "1");

    ScriptedUi ui;
    auto form = open(ui);
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_EQ(form->field(Key(F::Text)), "LINE \"ONE\"\r\nLINE, TWO\r\n");
    EXPECT_EQ(form->field(Key(F::HeightAxis)), "XUR");
    EXPECT_EQ(form->field(Key(F::ProgramNumber)), "O1234");
    EXPECT_EQ(form->option(EngraveForm::HeightCentreBox), 0);
    EXPECT_EQ(form->option(EngraveForm::WidthCentreBox), 1);
}

TEST_F(EngraveFormTest, DamagedSettingsKeepWhatWasReadAndSaySo) {
    struct Case {
        std::string name, content;
        std::string text, heightAxis;  // what fields 0 and 2 hold afterwards
        int widthCentre;
    };
    const std::string complete =
        "\"AB\"\r\n\".2\"\r\n\"XUR\"\r\n\"+\"\r\n\"0\"\r\n\"ZWR\"\r\n\"+\"\r\n\"0\"\r\n"
        "\"XUD\"\r\n\"-\"\r\n\"0\"\r\n\".0125\"\r\n\"10.\"\r\n\"\"\r\n\"O0001\"\r\n\"100.\"\r\n";
    for (const Case& c : {
             Case{"cut short", "\"AB\"\r\n\".2\"\r\n", "AB", "YVD", 0},
             Case{"open quote", "\"AB\"\r\n\".2\"\r\n\"XUR", "AB", "YVD", 0},
             Case{"box not a number", complete + "1\r\nyes\r\n", "AB", "XUR", 0},
             Case{"box missing", complete + "0\r\n", "AB", "XUR", 0},
             Case{"not text at all", std::string("\x01\xff\x00", 3), std::string("\x01\xff\x00", 3),
                  "YVD", 0},
         }) {
        SCOPED_TRACE(c.name);
        test::WriteBytes(appFolder() + "SCRIBER.INI", c.content);
        ScriptedUi ui;
        auto form = open(ui);
        EXPECT_EQ(ui.texts(), (std::vector<std::string>{"The file " + appFolder() +
                                                        "SCRIBER.INI is corrupt!"}));
        EXPECT_EQ(form->field(Key(F::Text)), c.text);
        EXPECT_EQ(form->field(Key(F::HeightAxis)), c.heightAxis);
        EXPECT_EQ(form->option(EngraveForm::WidthCentreBox), c.widthCentre);
        EXPECT_EQ(form->field(Key(F::PolarFeed)), "100.");
    }
}

TEST_F(EngraveFormTest, SettingsThatCannotBeSavedAreReported) {
    disk_.refuseNewFiles(appFolder());
    ScriptedUi ui;
    auto form = open(ui);
    form->close();
    form->close();  // closing twice saves once
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(ui.texts()[0].starts_with("Problem saving " + appFolder() + "SCRIBER.INI !"));
    EXPECT_FALSE(fs::exists(appFolder() + "SCRIBER.INI"));
}

TEST_F(EngraveFormTest, MakeCncSubWritesTheFileTheUserNames) {
    const std::string path = work("PART.CNC");
    ChooserUi ui({path});
    auto form = open(ui);
    form->enterField(Key(F::Text), "A");
    ASSERT_TRUE(form->run(EngraveForm::MakeCommand));
    ASSERT_EQ(ui.startPaths, (std::vector<std::string>{workDir_.path() + "/A.CNC"}));
    EXPECT_EQ(ui.shown().size(), 1u);  // the chooser only
    EXPECT_EQ(ui.shown()[0].message.title, SaveEngravingTitle);
    const std::string written = test::ReadBytes(path);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written, form->output());
    EXPECT_EQ(form->writtenPath(), path);
    EXPECT_EQ(test::Lines(written).front(), "O0001(A)");
    EXPECT_EQ(test::Lines(written).size(), 17u);
    ASSERT_TRUE(form->chosenFolder());
    EXPECT_EQ(form->chosenFolder()->folder, workDir_.path() + "/");
    // No work file is left beside the program.
    EXPECT_FALSE(fs::exists(appFolder() + "SCRIBER.TMP"));
}

TEST_F(EngraveFormTest, WithACommaSeparatorTheFileStillHoldsPoints) {
    const std::string path = work("COMMA.CNC");
    ScriptedUi ui({"yes", path});  // "," has no letter: it is left as a gap
    auto form = open(ui, ',');
    form->enterField(Key(F::Text), "B,1");
    ASSERT_TRUE(form->run(EngraveForm::MakeCommand));
    const std::string written = test::ReadBytes(path);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(test::Lines(written).front(), "O0001(B.1)");
    EXPECT_EQ(written.find(','), std::string::npos);
    EXPECT_NE(written.find("\r\nG0X.1\r\n"), std::string::npos);
}

TEST_F(EngraveFormTest, NothingIsWrittenWhenTheRunCannotGo) {
    struct Case {
        std::string name;
        std::string text;
        std::string widthAxis, depth;
        std::vector<std::string> answers;
        std::string firstMessage;
        bool chooserShown;
    };
    std::string manyLines;
    for (int i = 0; i <= MaxEngraveLines; ++i) manyLines += "A\r\n";
    const std::string path = work("OUT.CNC");
    for (const Case& c : {
             Case{"chooser cancelled", "A", "ZWR", "0", {""}, SaveEngravingTitle, true},
             Case{"small letters refused",
                  "Ab",
                  "ZWR",
                  "0",
                  {"no", path},
                  "The engraving font has no letter for: b\r\nThese characters would be left "
                  "as gaps. Make the sub program anyway?",
                  false},
             Case{"unanswered question", "A#", "ZWR", "0", {}, "", false},
             Case{"polar depth too small", "A", "ZWP", ".05", {path}, DepthTooSmallMessage, false},
             Case{"too many lines",
                  manyLines,
                  "ZWR",
                  "0",
                  {path},
                  "The text to engrave has more than 50 lines. Please make one sub program for "
                  "each 50 lines.",
                  false},
         }) {
        SCOPED_TRACE(c.name);
        ChooserUi ui(c.answers);
        auto form = open(ui);
        form->setField(Key(F::Text), c.text);
        form->setField(Key(F::Depth), c.depth);
        form->setField(Key(F::WidthAxis), c.widthAxis);
        form->setField(Key(F::FileName), "OUT.CNC");
        ASSERT_TRUE(form->run(EngraveForm::MakeCommand));
        EXPECT_FALSE(fs::exists(path));
        EXPECT_TRUE(form->output().empty());
        EXPECT_EQ(!ui.startPaths.empty(), c.chooserShown);
        ASSERT_FALSE(ui.shown().empty());
        if (!c.firstMessage.empty()) {
            EXPECT_EQ(ui.shown()[0].message.text, c.firstMessage);
        }
    }
}

TEST_F(EngraveFormTest, CharactersWithoutLettersAreLeftOutWhenTheUserAgrees) {
    const std::string path = work("GAP.CNC");
    ScriptedUi ui({"yes", path});
    auto form = open(ui);
    form->enterField(Key(F::Text), "AbA");
    ASSERT_TRUE(form->run(EngraveForm::MakeCommand));
    ASSERT_EQ(ui.shown().front().message.buttons, Buttons::YesNo);
    EXPECT_EQ(DefaultAnswer(ui.shown().front().message), Answer::No);
    const std::string written = test::ReadBytes(path);
    ASSERT_FALSE(written.empty());
    EXPECT_NE(written.find("(A)G0Y0Z.2131\r\n"), std::string::npos);  // two advances on
    EXPECT_EQ(test::Lines(written).front(), "O0001(AbA)");
}

TEST_F(EngraveFormTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
    const std::string path = work("A.CNC");
    test::WriteBytes(path, "OLD");
    for (std::string answer : {"no", "cancel", "yes"}) {
        SCOPED_TRACE(answer);
        // "no" shows the chooser again, which is then cancelled.
        ScriptedUi ui({path, answer, ""});
        auto form = open(ui);
        form->enterField(Key(F::Text), "A");
        ASSERT_TRUE(form->run(EngraveForm::MakeCommand));
        EXPECT_EQ(test::ReadBytes(path) == "OLD", answer != "yes");
    }
}

TEST_F(EngraveFormTest, AWriteProtectedFileAsksToTryAgain) {
    const std::string path = work("RO.CNC");
    disk_.refuseNewFiles(workDir_.path() + "/");
    ScriptedUi ui({path, "yes", "no"});
    auto form = open(ui);
    form->enterField(Key(F::Text), "A");
    ASSERT_TRUE(form->run(EngraveForm::MakeCommand));
    ASSERT_EQ(ui.shown().size(), 3u);  // the chooser, then the question twice
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_TRUE(ui.shown()[i].message.text.starts_with("Disk is write protected! Try Again?"));
        EXPECT_EQ(ui.shown()[i].message.title, FileOpenErrorTitle);
    }
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(form->output().empty());
}

TEST_F(EngraveFormTest, AFullDiskLeavesNoPartOfTheProgram) {
    const std::string path = work("FULL.CNC");
    test::WriteBytes(path, "OLD PROGRAM\r\n");
    disk_.limitSpace(workDir_.path() + "/", 20);
    ScriptedUi ui({path, "yes"});
    auto form = open(ui);
    form->enterField(Key(F::Text), "ABC");
    ASSERT_TRUE(form->run(EngraveForm::MakeCommand));
    ASSERT_EQ(ui.shown().size(), 3u);  // the chooser, the replace question, the error
    EXPECT_TRUE(ui.shown()[2].message.text.starts_with(NotValidFileNameMessage));
    EXPECT_EQ(test::ReadBytes(path), "OLD PROGRAM\r\n");
    EXPECT_TRUE(form->output().empty());
}
