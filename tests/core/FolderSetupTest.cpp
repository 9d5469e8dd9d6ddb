// The program folder setup: main folder, machine folders with their starting
// parameter file, and launcher entries.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestSupport.h"
#include "app/FolderSetup.h"
#include "base/ScriptedUi.h"
#include "machine/FolderParameters.h"

namespace lathpad {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) { return test::ReadBytes(path.string()); }

class FolderSetupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = tempDir.path();
        places = {(root / "Desktop").string() + "/", (root / "menu").string() + "/",
                  "/opt/lathpad/bin/lathpad", "/opt/lathpad/share/lathpad/lathpad.svg"};
    }

    // Runs Continue with machines `types` ticked.
    void runSetup(const std::vector<int>& types, bool desktop, bool menu) {
        FolderSetupModel model(ui, FormContext{}, places);
        model.setField(FolderSetupModel::MainFolderField, (root / "Parts").string());
        for (int type : types) model.chooseOption(FolderSetupModel::MachineOption(type - 1), 1);
        model.chooseOption(FolderSetupModel::DesktopBox, desktop ? 1 : 0);
        model.chooseOption(FolderSetupModel::MenuBox, menu ? 1 : 0);
        ASSERT_TRUE(model.run("Continue"));
        EXPECT_TRUE(model.closed());
        EXPECT_EQ(model.field(FolderSetupModel::MainFolderField), (root / "Parts").string() + "/");
    }

    test::TempDir tempDir;
    fs::path root;
    ShortcutPlaces places;
    ScriptedUi ui;
};

TEST_F(FolderSetupTest, MakesTheMainFolderAndOneFolderPerTickedMachine) {
    runSetup({1, 10}, false, false);
    EXPECT_EQ(Read(root / "Parts/QX-01 Mitsubishi/Lathpad.prm"), "1,5,1,2,2,1,1,0,100\r\n");
    EXPECT_EQ(Read(root / "Parts/QX-10 Fanuc/Lathpad.prm"), "1,5,1,2,2,1,10,0,100\r\n");
    int folders = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root / "Parts")) ++folders;
    EXPECT_EQ(folders, 2);
    EXPECT_FALSE(fs::exists(root / "Desktop"));
    EXPECT_FALSE(fs::exists(root / "menu"));
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].message.text,
              "Done making folders and shortcuts! Please start LATHPAD again.");

    // The starting file reads back as the machine it names.
    PrmReadResult read = ParsePrmText(Read(root / "Parts/QX-10 Fanuc/Lathpad.prm"));
    EXPECT_TRUE(read.complete);
    EXPECT_EQ(read.settings.MachType, 10);
    EXPECT_EQ(read.settings.Dwell, 100);
}

TEST_F(FolderSetupTest, RunningAgainReplacesTheParameterFileAndKeepsThePrograms) {
    fs::path folder = root / "Parts/QX-01 Mitsubishi";
    fs::create_directories(folder);
    std::ofstream(folder / "LATHPAD.PRM") << "junk";
    std::ofstream(folder / "PART.CNC") << "O1\r\n";
    runSetup({1}, false, false);
    EXPECT_EQ(Read(folder / "LATHPAD.PRM"), "1,5,1,2,2,1,1,0,100\r\n");
    EXPECT_FALSE(fs::exists(folder / "Lathpad.prm") &&
                 !fs::equivalent(folder / "Lathpad.prm", folder / "LATHPAD.PRM"));
    EXPECT_EQ(Read(folder / "PART.CNC"), "O1\r\n");
}

TEST_F(FolderSetupTest, OtherGetsAOneLineFileThatAsksForItsParameters) {
    runSetup({8}, false, false);
    EXPECT_EQ(Read(root / "Parts/Other/Lathpad.prm"), "1,5,1,2,2,1,8,0,100\r\n");
    EXPECT_FALSE(ParsePrmText(Read(root / "Parts/Other/Lathpad.prm")).complete);
}

TEST_F(FolderSetupTest, LaunchersStartTheProgramInTheMachineFolder) {
    runSetup({6}, true, true);
    std::string folder = (root / "Parts/QX-06 Yasnac").string() + "/";
    std::string entry = Read(root / "Desktop/Lathpad QX-06.desktop");
    EXPECT_EQ(entry, DesktopEntryText("Lathpad QX-06", places.program, folder, places.icon));
    EXPECT_NE(entry.find("Exec=\"/opt/lathpad/bin/lathpad\" %f\n"), std::string::npos);
    EXPECT_NE(entry.find("Icon=/opt/lathpad/share/lathpad/lathpad.svg\n"), std::string::npos);
    EXPECT_NE(entry.find("Path=" + folder + "\n"), std::string::npos);
    EXPECT_NE(entry.find("Comment=CNC Program Editing-Serial UpDnLoad\n"), std::string::npos);
    EXPECT_EQ(Read(root / "menu/Lathpad QX-06.desktop"), entry);
    EXPECT_NE(Read(root / "menu/Lathpad.desktop").find("Path=" + (root / "Parts").string() + "/\n"),
              std::string::npos);
    EXPECT_NE(
        fs::status(root / "Desktop/Lathpad QX-06.desktop").permissions() & fs::perms::owner_exec,
        fs::perms::none);
}

TEST_F(FolderSetupTest, TheProgramsOwnMenuEntryStartsInTheMainFolderOnceItExists) {
    runSetup({1}, false, false);
    EXPECT_FALSE(fs::exists(root / "menu/Lathpad.desktop"));  // not made unasked

    fs::create_directories(root / "menu");
    std::ofstream(root / "menu/Lathpad.desktop") << "[Desktop Entry]\nPath=/old/\n";
    runSetup({1}, false, false);
    EXPECT_EQ(
        Read(root / "menu/Lathpad.desktop"),
        DesktopEntryText("Lathpad", places.program, (root / "Parts").string() + "/", places.icon));
    EXPECT_FALSE(fs::exists(root / "menu/Lathpad QX-01.desktop"));
}

TEST(FolderSetup, ExitDoesNothing) {
    ScriptedUi ui;
    FolderSetupModel model(ui, FormContext{}, {"/nonexistent/d/", "/nonexistent/m/", "lathpad"});
    model.setField(FolderSetupModel::MainFolderField, "/nonexistent/Parts");
    model.chooseOption(FolderSetupModel::MachineOption(0), 1);
    ASSERT_TRUE(model.run("Exit"));
    EXPECT_TRUE(model.closed());
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_FALSE(fs::exists("/nonexistent/Parts"));
}

TEST(FolderSetup, MachineCodeIsTheFirstWordOfTheName) {
    EXPECT_EQ(MachineCode("QX-01 Mitsubishi"), "QX-01");
    EXPECT_EQ(MachineCode("Fanuc"), "Fanuc");
}

TEST(FolderSetup, ExecQuotesCharactersTheLauncherWouldInterpret) {
    std::string entry = DesktopEntryText("Lathpad X", "/a b/$x\\lathpad", "/w/");
    EXPECT_NE(entry.find("Exec=\"/a b/\\\\$x\\\\\\\\lathpad\" %f\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Icon=lathpad\n"), std::string::npos) << entry;
}

TEST(FolderSetup, LaunchersStartTheInstalledProgramWithTheShippedIcon) {
    test::TempDir dir;
    const fs::path root = dir.path();
    const fs::path program = root / "bin/lathpad";
    const fs::path plainFile = root / "bin/lathpad-not-executable";
    fs::create_directories(root / "bin");
    fs::create_directories(root / "share/lathpad");
    fs::create_directories(root / "empty");
    std::ofstream(program) << "#!/bin/sh\n";
    std::ofstream(plainFile) << "text\n";
    fs::permissions(program, fs::perms::owner_exec, fs::perm_options::add);
    fs::permissions(plainFile, fs::perms::owner_exec, fs::perm_options::remove);
    std::ofstream(root / "share/lathpad" / LauncherIconFile) << "<svg/>";

    struct ProgramCase {
        fs::path installed;
        std::string expected;
    } programs[] = {
        {program, program.string()},
        {root / "bin/missing", "/build/gui/lathpad"},
        {plainFile, "/build/gui/lathpad"},
        {root / "bin", "/build/gui/lathpad"},  // a folder is no program
    };
    for (const ProgramCase& c : programs) {
        SCOPED_TRACE(c.installed.string());
        EXPECT_EQ(LauncherProgram(c.installed.string(), "/build/gui/lathpad"), c.expected);
    }

    const std::string icon = (root / "share/lathpad" / LauncherIconFile).string();
    EXPECT_EQ(LauncherIcon({(root / "empty").string(), (root / "share/lathpad").string()}), icon);
    EXPECT_EQ(LauncherIcon({(root / "empty").string(), (root / "none").string()}),
              LauncherIconName);
}

}  // namespace
}  // namespace lathpad
