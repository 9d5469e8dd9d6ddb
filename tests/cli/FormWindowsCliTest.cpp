// Windows driven with "form" that read the program folder's data files or the
// settings: simulation data, tool bits, program templates, the switchbox and the
// parameters dialog's caption and buttons.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliRunner.h"

namespace {

using nlohmann::json;

// The JSON printed by "form" with the arguments; null when it failed.
json RunForm(std::vector<std::string> args) {
    args.insert(args.begin(), "form");
    lathpad::test::CliResult result = lathpad::test::RunCli(args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    if (result.exitCode != 0) return {};
    return json::parse(result.out, nullptr, false);
}

std::string ShippedFile(const std::string& name) {
    std::ifstream in(std::string(LATHPAD_SHIPPED_DATA_DIR) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string LineOf(const std::string& text, int index) {
    std::istringstream lines(text);
    std::string line;
    for (int i = 0; i <= index; ++i) std::getline(lines, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

TEST(FormWindowsCliTest, SimulationDataTakesTheHolderChosenFromTheDataFile) {
    json out = RunForm({"sim", "--machine", "1", "--option", "Combo2=2", "--do", "CSCmd1"});
    ASSERT_TRUE(out.is_object());
    EXPECT_EQ(out["messages"].size(), 0u) << out["messages"];
    const std::string holder = LineOf(ShippedFile("QX-SIMDAT.TXT"), 2).substr(0, 2);
    // The first position (T10) now names the third holder of the list.
    EXPECT_NE(out["output"].get<std::string>().find("T10*" + holder + "*"), std::string::npos)
        << out["output"];
}

TEST(FormWindowsCliTest, ToolBitsShowTheWholeDataFile) {
    json out = RunForm({"simbit"});
    ASSERT_TRUE(out.is_object());
    std::string shipped = ShippedFile("BIT-DAT.TXT");
    ASSERT_FALSE(shipped.empty());
    // The box holds the file without its own last line break.
    if (shipped.size() >= 2 && shipped.compare(shipped.size() - 2, 2, "\r\n") == 0)
        shipped.resize(shipped.size() - 2);
    EXPECT_EQ(out["fields"]["Text1"], shipped);
    EXPECT_EQ(out["output"], "");  // nothing saved
}

TEST(FormWindowsCliTest, TemplatesWithoutEntriesGiveNoTemplateAndExplainThemselves) {
    json ok = RunForm({"newcncfile", "--machine", "10", "--do", "OK"});
    ASSERT_TRUE(ok.is_object());
    EXPECT_EQ(ok["output"], "");
    EXPECT_EQ(ok["messages"].size(), 0u);
    EXPECT_EQ(ok["options"]["Combo1"], 9);  // the list's entry of machine type 10

    json help = RunForm({"newcncfile", "--do", "?"});
    ASSERT_TRUE(help.is_object());
    ASSERT_EQ(help["messages"].size(), 1u);
    EXPECT_EQ(help["messages"][0]["text"].get<std::string>().rfind(
                  "After you have already created CNC files", 0),
              0u);
}

TEST(FormWindowsCliTest, SwitchboxKeepsTheCodesOfEachPort) {
    struct Case {
        std::vector<std::string> shownPorts;  // typed into the port box in turn
        const char* codes;                    // shown at the end
    } cases[] = {
        {{"2"}, ""}, {{"2", "1"}, "25-64"}, {{"4"}, ""},  // the box has three ports
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownPorts.back());
        std::vector<std::string> args = {"autosw", "--enter", "Text1=3", "--enter", "Text2=25-64"};
        for (const std::string& port : c.shownPorts) {
            args.push_back("--enter");
            args.push_back("Combo6=" + port);
        }
        json out = RunForm(args);
        ASSERT_TRUE(out.is_object());
        EXPECT_EQ(out["fields"]["Text2"], c.codes);
    }
}

TEST(FormWindowsCliTest, ParametersReportTheirCaptionAndTheButtonsShown) {
    const std::string folder = std::filesystem::current_path().string() + "/";
    struct Case {
        int typeIndex;  // position in the machine-type list
        std::vector<std::string> buttons;
    } cases[] = {
        {0, {"Save", "Cancel", "ChDir"}},
        {7, {"Save", "Cancel", "ChDir", "Set Parameters by Examing a File", "Set Mach Name"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeIndex);
        json out = RunForm({"commprm", "--option", "cMachName=" + std::to_string(c.typeIndex)});
        ASSERT_TRUE(out.is_object());
        EXPECT_EQ(out["buttons"], json(c.buttons));
        EXPECT_EQ(out["caption"].get<std::string>().rfind("Settings for: " + folder + "  -", 0), 0u)
            << out["caption"];
    }
}

// The launchers of the folder setup start a program that is there, by its full path,
// not whatever "lathpad" the user's PATH finds first.
TEST(FormWindowsCli, FolderSetupLaunchersStartAProgramThatIsThere) {
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("lathpad-setup-" + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    ::setenv("XDG_DESKTOP_DIR", (home / "Desktop").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home / "share").c_str(), 1);
    json form = RunForm({"frmmkshort", "--set", "Text1=" + (home / "CNC").string(), "--option",
                         "Check1(0)=1", "--option", "Check2=1", "--option", "Check3=0", "--do",
                         "Continue"});
    ::unsetenv("XDG_DESKTOP_DIR");
    ::unsetenv("XDG_DATA_HOME");
    std::string exec;
    for (const auto& entry : std::filesystem::directory_iterator(home / "Desktop")) {
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);)
            if (line.rfind("Exec=", 0) == 0) exec = line;
    }
    std::filesystem::remove_all(home);
    ASSERT_FALSE(exec.empty()) << form.dump();
    // Exec="/path/to/lathpad" %f
    const std::size_t open = exec.find('"'), close = exec.find('"', open + 1);
    ASSERT_NE(close, std::string::npos) << exec;
    const std::filesystem::path program = exec.substr(open + 1, close - open - 1);
    EXPECT_TRUE(program.is_absolute()) << exec;
    EXPECT_EQ(program.filename(), "lathpad");
    EXPECT_TRUE(std::filesystem::is_regular_file(program)) << exec;
}

}  // namespace
