#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "GuiTestSupport.h"
#include "base/MemorySettingsStore.h"
#include "base/ScriptedUi.h"
#include "convert/ConvertFileWindow.h"

using namespace lathpad;
namespace fs = std::filesystem;

namespace {

QAction* FindAction(QWidget* window, const QString& text) {
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->text() == text) return action;
    }
    return nullptr;
}

class ConvertFileWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::App();
        dir_ = fs::temp_directory_path() / ("lathpad-convert-gui-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return (dir_ / name).string();
    }
    fs::path dir_;
};

TEST_F(ConvertFileWindowTest, ConvertsTheChosenFileAndSavesTheEditedText) {
    std::string input = write("PART.CNC", "G0 X1.\r\nG1 Z-.5 F.005\r\n");
    std::string output = (dir_ / "PART.CNM").string();
    ScriptedUi ui({input, output});
    MemorySettingsStore settings;
    ConvertFileWindow window(ui, FormContext{}, settings);
    window.show();
    EXPECT_EQ(window.windowTitle(), "Convert Inch-MM Files  V1.0");
    auto* converted = window.findChild<QPlainTextEdit*>(ConvertFileForm::ConvertedTextField);
    ASSERT_NE(converted, nullptr);
    EXPECT_FALSE(converted->isVisible());

    QAction* chooseInch = FindAction(&window, "Choose an &Inch File");
    ASSERT_NE(chooseInch, nullptr);
    chooseInch->trigger();

    EXPECT_TRUE(converted->isVisible());
    EXPECT_EQ(window.findChild<QPlainTextEdit*>(ConvertFileForm::InputTextField)->toPlainText(),
              "G0 X1.\nG1 Z-.5 F.005\n");
    EXPECT_EQ(converted->toPlainText(), "G0X25.4\nG1Z-12.7F.127\n");
    EXPECT_EQ(window.findChild<QLabel*>(ConvertFileForm::OutputPathLabel)->text().toStdString(),
              output);
    EXPECT_EQ(window.findChild<QLabel*>(ConvertFileForm::StatusLabel)->text(),
              "Done Converting 2 lines");

    converted->appendPlainText("M30");
    window.findChild<QPushButton*>(ConvertFileForm::SaveCommand)->click();
    std::ifstream in(output, std::ios::binary);
    std::ostringstream saved;
    saved << in.rdbuf();
    EXPECT_EQ(saved.str(), "G0X25.4\r\nG1Z-12.7F.127\r\n\r\nM30\r\n");
}

TEST_F(ConvertFileWindowTest, KeepsItsPlaceInTheSettings) {
    ScriptedUi ui;
    MemorySettingsStore settings;
    WriteSetting(settings, settings::ConvertFilePosition, "1500,3000,6000,9000");
    ConvertFileWindow window(ui, FormContext{}, settings);
    EXPECT_EQ(window.geometry(), QRect(100, 200, 600, 400));
    window.show();
    window.setGeometry(QRect(50, 60, 700, 500));
    window.findChild<QPushButton*>(ConvertFileForm::CloseCommand)->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(ReadSetting(settings, settings::ConvertFilePosition), "750,900,7500,10500");
}

// Remembers every file chooser it is asked to show.
class ChoiceRecordingUi : public ScriptedUi {
  public:
    std::optional<std::string> chooseFile(const FileChoice& choice) override {
        choices.push_back(choice);
        return ScriptedUi::chooseFile(choice);
    }
    std::vector<FileChoice> choices;
};

bool OffersPattern(const FileChoice& choice, const std::string& pattern) {
    return std::any_of(choice.filters.begin(), choice.filters.end(),
                       [&pattern](const auto& filter) { return filter.second == pattern; });
}

TEST_F(ConvertFileWindowTest, EachDirectionsChooserOffersTheFilesOfThatDirection) {
    ChoiceRecordingUi ui;  // the choosers are cancelled
    MemorySettingsStore settings;
    ConvertFileWindow window(ui, FormContext{}, settings);
    window.show();
    FindAction(&window, "Choose a &Metric File")->trigger();
    FindAction(&window, "Choose an &Inch File")->trigger();
    ASSERT_EQ(ui.choices.size(), 2u);
    EXPECT_EQ(ui.choices[0].defaultExtension, ".cni");
    EXPECT_TRUE(OffersPattern(ui.choices[0], "*.cnc;*.cnm"));
    EXPECT_EQ(ui.choices[1].defaultExtension, ".cnm");
    EXPECT_TRUE(OffersPattern(ui.choices[1], "*.cnc;*.cni"));
}

TEST_F(ConvertFileWindowTest, AboutShowsTheCodesConverted) {
    ScriptedUi ui;
    MemorySettingsStore settings;
    ConvertFileWindow window(ui, FormContext{}, settings);
    QAction* about = FindAction(&window, "&About");
    ASSERT_NE(about, nullptr);
    about->trigger();
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].message.title, "LATHPAD V1.00");
}

}  // namespace
