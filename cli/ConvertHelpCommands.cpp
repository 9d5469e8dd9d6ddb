// convert, help-file: inch-metric conversion of a program file and the code help
// file of a machine type from a shell.

#include <iostream>

#include "CliCommon.h"
#include "base/Text.h"
#include "convert/ConvertFileForm.h"
#include "help/HelpFile.h"
#include "machine/MachineSettings.h"

namespace lathpad::cli {

namespace {

void PrintMessagesToStderr(const ScriptedUi& ui) {
    for (const std::string& text : ui.texts()) std::cerr << text << '\n';
}

void AddConvert(CLI::App& app, int& exitCode) {
    struct Args {
        bool toMm = false;
        bool toInch = false;
        std::string file;
        std::string out;
    };
    auto args = std::make_shared<Args>();
    auto* sub = AddCommand(
        app, "convert", "Convert a program file between inch and millimetres", exitCode, [args] {
            if (!args->toMm && !args->toInch) return Fail("convert: give --to-mm or --to-inch");
            ScriptedUi ui;
            auto direction = args->toMm ? ConvertDirection::InchToMm : ConvertDirection::MmToInch;
            std::optional<ConvertedProgram> program = ConvertProgramFile(args->file, direction, ui);
            PrintMessagesToStderr(ui);
            if (!program) return 1;
            return WriteProgramOutput(ConvertedFileBytes(program->convertedText), args->out);
        });
    auto* toMm =
        sub->add_flag("--to-mm", args->toMm, "the file is in inches; convert it to millimetres");
    auto* toInch = sub->add_flag("--to-inch", args->toInch,
                                 "the file is in millimetres; convert it to inches");
    toMm->excludes(toInch);
    sub->add_option("FILE", args->file, "the program file")->required();
    AddOutputOption(sub, args->out);
}

void AddHelpFile(CLI::App& app, int& exitCode) {
    struct Args {
        int type = 0;
        bool editor = false;
        std::string name;
        bool json = false;
    };
    auto args = std::make_shared<Args>();
    auto* sub =
        AddCommand(app, "help-file", "Read the code help file of a machine type", exitCode, [args] {
            const FormContext context = PrepareRun();
            ScriptedUi ui;
            std::string name = args->name.empty() ? DefaultMachineSettings().MachName : args->name;
            LoadedHelp help =
                LoadHelpFile(context.AppFolder, args->editor ? HelpKind::Editor : HelpKind::Codes,
                             args->type, name, ui);
            if (args->json) {
                PrintJson({{"path", Text(help.path)},
                           {"caption", Text(help.text.caption)},
                           {"m_codes", Text(help.text.mCodes)},
                           {"g_codes", Text(help.text.gCodes)},
                           {"tool_shifts", Text(help.text.toolShifts)},
                           {"messages", MessagesJson(ui)}});
            } else {
                PrintMessagesToStderr(ui);
                std::cout << help.text.caption << CrLf << help.text.mCodes << help.text.gCodes
                          << help.text.toolShifts;
            }
            return help.loaded ? 0 : 1;
        });
    sub->add_option("--type", args->type, "machine type 1..34")
        ->required()
        ->check(CLI::Range(1, 34));
    sub->add_flag("--editor", args->editor, "the editor's own help instead of the machine's");
    sub->add_option("--name", args->name, "machine name of a type 8 machine");
    sub->add_flag("--json", args->json, "JSON output");
}

}  // namespace

void RegisterConvertHelpCommands(CLI::App& app, int& exitCode) {
    AddConvert(app, exitCode);
    AddHelpFile(app, exitCode);
}

}  // namespace lathpad::cli
