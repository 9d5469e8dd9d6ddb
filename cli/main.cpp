// lathpad-cli: the program's core from a shell. Output for machines is JSON with
// --json; questions the program would ask are answered with --answer.

#include "CliCommon.h"

int main(int argc, char** argv) {
    CLI::App app{"LATHPAD command-line tool"};
    app.require_subcommand(1);
    int exitCode = 0;

    lathpad::cli::RegisterFoundationCommands(app, exitCode);
    lathpad::cli::RegisterFormCommand(app, exitCode);
    lathpad::cli::RegisterCheckCommands(app, exitCode);
    lathpad::cli::RegisterCommCommands(app, exitCode);
    lathpad::cli::RegisterDataPageCommands(app, exitCode);
    lathpad::cli::RegisterConvertHelpCommands(app, exitCode);
    lathpad::cli::RegisterEngraveCommands(app, exitCode);
    lathpad::cli::RegisterSeekCommands(app, exitCode);
    lathpad::cli::RegisterPrintCommands(app, exitCode);

    CLI11_PARSE(app, argc, argv);
    return lathpad::cli::FinishStandardOutput(exitCode);
}
