#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/FileMessages.h"
#include "base/ScriptedUi.h"
#include "base/Text.h"
#include "convert/ConvertFileForm.h"

using namespace lathpad;
namespace fs = std::filesystem;

namespace {

class ConvertFileFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("lathpad-convert-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return (dir_ / name).string();
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    fs::path dir_;
};

// Keeps every file chooser shown, to check what it offers.
class ChooserRecordingUi : public ScriptedUi {
  public:
    using ScriptedUi::ScriptedUi;
    std::optional<std::string> chooseFile(const FileChoice& choice) override {
        choices.push_back(choice);
        return ScriptedUi::chooseFile(choice);
    }
    std::vector<FileChoice> choices;
};

std::pair<std::string, std::string> Filter(const std::string& pattern) {
    return {pattern, pattern};
}

TEST_F(ConvertFileFormTest, ChoosingAFileShowsBothTextsAndTheProposedName) {
    std::string input = write("PART.CNC", "G0 X1.\r\nM30\r\n");
    ScriptedUi ui({input});
    ConvertFileForm form(ui, FormContext{});
    EXPECT_FALSE(form.boxesVisible());
    std::vector<std::string> statuses;
    form.setStatusHandler([&](const std::string& s) { statuses.push_back(s); });

    form.run("Choose an Inch File");

    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].message.title, "Choose a Inch CNC file to convert to MM...");
    EXPECT_TRUE(form.boxesVisible());
    EXPECT_EQ(form.field(ConvertFileForm::InputTextField), "G0 X1.\r\nM30\r\n");
    EXPECT_EQ(form.field(ConvertFileForm::ConvertedTextField), "G0X25.4\r\nM30\r\n");
    EXPECT_EQ(form.field(ConvertFileForm::InputPathLabel), input);
    EXPECT_EQ(form.field(ConvertFileForm::OutputPathLabel), (dir_ / "PART.CNM").string());
    EXPECT_EQ(form.field(ConvertFileForm::StatusLabel), "Done Converting 2 lines");
    EXPECT_EQ(statuses, (std::vector<std::string>{"", "Converting line # 1", "Converting line # 2",
                                                  "Done Converting 2 lines"}));
}

TEST_F(ConvertFileFormTest, CancellingTheChooserChangesNothing) {
    ScriptedUi ui;
    ConvertFileForm form(ui, FormContext{});
    form.run("Choose a Metric File");
    EXPECT_FALSE(form.boxesVisible());
    EXPECT_EQ(form.output(), "");
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].message.title, "Choose a MM CNC file to convert to Inch...");
}

TEST_F(ConvertFileFormTest, ChoosersOfferTheFilesOfTheDirection) {
    std::string input = write("PART.CNC", "G0 X1.\r\n");
    ChooserRecordingUi ui({"", input, (dir_ / "PART.CNI").string()});
    ConvertFileForm form(ui, FormContext{});
    form.run("Choose an Inch File");
    form.run("Choose a Metric File");
    form.run(ConvertFileForm::SaveCommand);

    ASSERT_EQ(ui.choices.size(), 3u);
    EXPECT_EQ(ui.choices[0].defaultExtension, ".cnm");
    EXPECT_EQ(ui.choices[0].filters.back(), Filter("*.cnc;*.cni"));
    EXPECT_EQ(ui.choices[1].defaultExtension, ".cni");
    EXPECT_EQ(ui.choices[1].filters.back(), Filter("*.cnc;*.cnm"));
    EXPECT_EQ(ui.choices[2].kind, FileChoice::Kind::Save);
    EXPECT_EQ(ui.choices[2].defaultExtension, ".cni");
}

TEST_F(ConvertFileFormTest, MissingAndUnreadableFilesAreReported) {
    std::string missing = (dir_ / "NONE.CNC").string();
    ScriptedUi ui({missing, "ok", dir_.string()});
    ConvertFileForm form(ui, FormContext{});
    form.run("Choose an Inch File");
    form.run("Choose an Inch File");  // a folder cannot be read as a program
    auto texts = ui.texts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1], missing + " Doesn't Exist!");
    EXPECT_EQ(texts[3], WithReason("Can't read the data file!",
                                   "cannot read " + dir_.string() + ": Is a directory"));
    EXPECT_EQ(form.output(), "");
}

TEST_F(ConvertFileFormTest, AFileTooBigToConvertSaysSo) {
    std::string big = write("BIG.CNC", "G0X1.\r\n");
    std::filesystem::resize_file(big, (std::uintmax_t{64} << 20) + 1);  // sparse: no disk used
    ScriptedUi ui({big});
    ConvertFileForm form(ui, FormContext{});
    form.run("Choose an Inch File");
    auto texts = ui.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], "File is too big to convert! Programs up to 64 MB can be converted.");
    EXPECT_EQ(form.output(), "");
}

TEST_F(ConvertFileFormTest, SaveWritesTheEditedConvertedText) {
    std::string input = write("PART.CNC", "G0 X1.\r\n");
    std::string output = (dir_ / "PART.CNM").string();
    ScriptedUi ui({input, output});
    ConvertFileForm form(ui, FormContext{});
    form.run("Choose an Inch File");
    form.setField(ConvertFileForm::ConvertedTextField,
                  form.field(ConvertFileForm::ConvertedTextField) + "M30");  // edited in the window

    form.run(ConvertFileForm::SaveCommand);

    EXPECT_EQ(read(output), "G0X25.4\r\nM30\r\n");
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(ui.shown()[1].message.title, "Save Converted file as...");
}

TEST_F(ConvertFileFormTest, SavingOverAnExistingFileAsksFirst) {
    std::string input = write("PART.CNC", "G0 X1.\r\n");
    std::string other = write("OTHER.CNM", "keep me\r\n");
    ScriptedUi ui({input, other, "no", ""});
    ConvertFileForm form(ui, FormContext{});
    form.run("Choose an Inch File");
    form.run(ConvertFileForm::SaveCommand);

    EXPECT_EQ(read(other), "keep me\r\n");
    const Message& question = ui.shown()[2].message;
    EXPECT_EQ(question.text, "Do you want to replace the existing file '" + ToUpper(other) + "' ?");
    EXPECT_EQ(question.buttons, Buttons::YesNoCancel);
    EXPECT_EQ(question.defaultButton, Answer::No);
    EXPECT_EQ(question.icon, Icon::Question);
}

TEST_F(ConvertFileFormTest, TheInputFileIsNeverReplacedWithoutAsking) {
    // A file whose name already ends in "M" converted to millimetres again is
    // offered under its own name.
    std::string input = write("PART.CNM", "G0 X1.\r\n");
    ScriptedUi ui({input, input});
    ConvertFileForm form(ui, FormContext{});
    form.run("Choose an Inch File");
    EXPECT_EQ(form.field(ConvertFileForm::OutputPathLabel), input);
    form.run(ConvertFileForm::SaveCommand);  // the replace question takes its default, No
    EXPECT_EQ(read(input), "G0 X1.\r\n");
    ASSERT_EQ(ui.shown().size(), 4u);
    EXPECT_TRUE(ui.shown()[2].message.text.starts_with("Do you want to replace"));
}

TEST_F(ConvertFileFormTest, AboutListsWhatIsConverted) {
    ScriptedUi ui;
    ConvertFileForm form(ui, FormContext{});
    form.run("About");
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].message.title, "LATHPAD V1.00");
    const std::string& text = ui.shown()[0].message.text;
    EXPECT_TRUE(text.starts_with("\nCNC Codes converted are...\n  X U Z W Y V F R ,C ,R I K\n"));
    EXPECT_NE(text.find("\n\nCNC Codes not converted are...\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("  G70's (check all values/ G76 ok)"));
}

TEST_F(ConvertFileFormTest, CloseAndExitAskToClose) {
    ScriptedUi ui;
    for (const char* command : {ConvertFileForm::CloseCommand, "Exit"}) {
        ConvertFileForm form(ui, FormContext{});
        EXPECT_FALSE(form.closeRequested());
        form.run(command);
        EXPECT_TRUE(form.closeRequested());
    }
}

}  // namespace
