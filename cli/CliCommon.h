#pragma once
// Shared pieces of the command-line tool: JSON output of core texts (bytes shown as
// Latin-1 characters), the scripted Ui behind --answer, and error reporting.

#include <CLI/CLI.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "base/FormModel.h"
#include "base/ScriptedUi.h"
#include "base/Settings.h"

namespace lathpad::cli {

using nlohmann::json;

// Bytes as Latin-1 characters in UTF-8, so byte 0xE9 is U+00E9.
std::string Latin1ToUtf8(std::string_view bytes);
json Text(std::string_view bytes);

// Every message the Ui showed: text, title, icon, buttons, default.
json MessagesJson(const ScriptedUi& ui);
// Texts of the messages only.
json MessageTextsJson(const ScriptedUi& ui);

// Prints JSON (pretty) to standard output.
void PrintJson(const json& value);

// Writes bytes to standard output and flushes them at once; false when standard
// output refused them (a full disk, a closed pipe), which the end of the run reports.
bool WriteStandardOutput(std::string_view bytes);
// The end of a run: flushes standard output; when any of it could not be written,
// reports "cannot write standard output: <reason>" and gives a failing exit code.
int FinishStandardOutput(int exitCode);

// `-o,--output FILE` of the commands that print a program text.
void AddOutputOption(CLI::App* sub, std::string& path);
// A command's program text: written to `path` through the safe write, or to standard
// output when `path` is empty. Returns the exit code.
int WriteProgramOutput(std::string_view text, const std::string& path);

// "lathpad-cli: <message>" on standard error; returns the exit code 1.
int Fail(const std::string& message);

// Reads a whole file; reports "cannot read <path>: <reason>" and returns false.
bool ReadInputFile(const std::string& path, std::string& bytes);

// Sets up what every subcommand needs: the program folder and its data files, and
// the decimal separator, as the surroundings of the forms it drives.
FormContext PrepareRun(bool commaSeparator = false);

// Adds a subcommand whose callback's result becomes the program's exit code.
CLI::App* AddCommand(CLI::App& app, const std::string& name, const std::string& description,
                     int& exitCode, std::function<int()> run);

// One registration function per command group, called from main.
void RegisterFoundationCommands(CLI::App& app, int& exitCode);
void RegisterFormCommand(CLI::App& app, int& exitCode);
void RegisterCheckCommands(CLI::App& app, int& exitCode);
void RegisterDataPageCommands(CLI::App& app, int& exitCode);
void RegisterConvertHelpCommands(CLI::App& app, int& exitCode);
void RegisterCommCommands(CLI::App& app, int& exitCode);
void RegisterEngraveCommands(CLI::App& app, int& exitCode);
void RegisterSeekCommands(CLI::App& app, int& exitCode);
void RegisterPrintCommands(CLI::App& app, int& exitCode);

// The settings of a command-line run: the defaults, kept in memory.
SettingsStore& CliSettings();

}  // namespace lathpad::cli
