// format, value, params, load, split: the number helpers, machine parameters and
// program loading from a shell.

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "CliCommon.h"
#include "base/Numbers.h"
#include "base/Paths.h"
#include "editor/ProgramFile.h"
#include "machine/FolderParameters.h"
#include "machine/MachineSettings.h"
#include "machine/PathPanes.h"

namespace lathpad::cli {

namespace {

json PanesJson(const Panes& panes) {
    return json::array({Text(panes[0]), Text(panes[1]), Text(panes[2])});
}

json SettingsJson(const MachineSettings& s) {
    return {{"MachType", s.MachType},
            {"BaudIndex", s.BaudIndex},
            {"DataBitsIndex", s.DataBitsIndex},
            {"StopBitsIndex", s.StopBitsIndex},
            {"Handshake", s.Handshake},
            {"ParityIndex", s.ParityIndex},
            {"Metric", s.Metric},
            {"StartSeq", Text(s.StartSeq)},
            {"StartChar", Text(s.StartChar)},
            {"EndChar", Text(s.EndChar)},
            {"EolSeq", Text(s.EolSeq)},
            {"Dwell", s.Dwell},
            {"CommPort", s.CommPort},
            {"MachName", Text(s.MachName)}};
}

void AddFormat(CLI::App& app, int& exitCode) {
    auto value = std::make_shared<std::string>();
    auto pattern = std::make_shared<std::string>();
    auto comma = std::make_shared<bool>(false);
    auto* sub = AddCommand(app, "format", "Print a number with a program pattern", exitCode, [=] {
        char* end = nullptr;
        double number = std::strtod(value->c_str(), &end);
        if (end == value->c_str()) return Fail("cannot read number: " + *value);
        std::cout << FormatNumber(number, *pattern, *comma ? ',' : '.') << '\n';
        return 0;
    });
    sub->add_option("VALUE", *value, "the number")->required();
    sub->add_option("PATTERN", *pattern, "the pattern, e.g. ##.####;-##.####;0")->required();
    sub->add_flag("--comma", *comma, "use \",\" as decimal separator");
}

void AddValue(CLI::App& app, int& exitCode) {
    auto text = std::make_shared<std::string>();
    auto* sub = AddCommand(app, "value", "Print the number at the start of a text", exitCode, [=] {
        std::printf("%.15g\n", LeadingValue(*text));
        return 0;
    });
    sub->add_option("TEXT", *text, "the text")->required();
}

void AddParams(CLI::App& app, int& exitCode) {
    auto folder = std::make_shared<std::string>();
    auto asJson = std::make_shared<bool>(false);
    auto* sub = AddCommand(app, "params", "Print a machine folder's parameters", exitCode, [=] {
        PrepareRun();
        ScriptedUi ui;
        std::string path = NormalizeFolderPath(AbsoluteProgramPath(*folder)).folder;
        const MachineSettings defaults = DefaultMachineSettings();
        json out = SettingsJson(LoadFolderParameters(path, defaults, defaults, ui).settings);
        out["messages"] = MessageTextsJson(ui);
        if (*asJson) {
            PrintJson(out);
        } else {
            for (auto& [key, v] : out.items()) std::cout << key << " = " << v.dump() << '\n';
        }
        return 0;
    });
    sub->add_option("FOLDER", *folder, "the machine folder")->required();
    sub->add_flag("--json", *asJson, "JSON output");
}

void AddLoad(CLI::App& app, int& exitCode) {
    auto file = std::make_shared<std::string>();
    auto output = std::make_shared<std::string>();
    auto asJson = std::make_shared<bool>(false);
    auto* sub = AddCommand(app, "load", "Load a program as the editor does", exitCode, [=] {
        PrepareRun();
        ScriptedUi ui;
        MachineSettings lastLoaded = DefaultMachineSettings();
        LoadedProgram loaded = ReadProgramForEditor(*file, lastLoaded, ui);
        if (*asJson) {
            PrintJson({{"opened", loaded.opened},
                       {"caption", Text(loaded.caption)},
                       {"machine_type", loaded.settings.MachType},
                       {"metric", loaded.settings.Metric != 0},
                       {"panes", PanesJson(loaded.panes)},
                       {"messages", MessageTextsJson(ui)}});
        }
        if (!loaded.error.empty()) return Fail(loaded.error);
        if (*asJson && output->empty()) return 0;
        return WriteProgramOutput(JoinPaths(loaded.panes), *output);
    });
    sub->add_option("FILE", *file, "the program file")->required();
    AddOutputOption(sub, *output);
    sub->add_flag("--json", *asJson, "JSON output");
}

void AddSplit(CLI::App& app, int& exitCode) {
    auto file = std::make_shared<std::string>();
    auto type = std::make_shared<int>(0);
    auto asJson = std::make_shared<bool>(false);
    auto* sub = AddCommand(app, "split", "Split a program into path panes", exitCode, [=] {
        std::string text;
        if (!ReadInputFile(*file, text)) return 1;
        Panes panes = SplitPaths(text, *type).value_or(Panes{});
        if (*asJson) {
            PrintJson({{"panes", PanesJson(panes)}});
        } else {
            for (const auto& pane : panes) std::cout << pane << "\n----\n";
        }
        return 0;
    });
    sub->add_option("--type", *type, "machine type 1..34")->required();
    sub->add_option("FILE", *file, "the program file")->required();
    sub->add_flag("--json", *asJson, "JSON output");
}

}  // namespace

void RegisterFoundationCommands(CLI::App& app, int& exitCode) {
    AddFormat(app, exitCode);
    AddValue(app, exitCode);
    AddParams(app, exitCode);
    AddLoad(app, exitCode);
    AddSplit(app, exitCode);
}

}  // namespace lathpad::cli
