// scan, find, queue-check, renumber, separate, compare: the word scanner, find by
// value and the program checks from a shell.

#include <cerrno>
#include <cstring>
#include <iostream>

#include "CliCommon.h"
#include "base/Paths.h"
#include "checks/CompareFiles.h"
#include "checks/QueCodes.h"
#include "checks/QueueCheck.h"
#include "checks/Renumber.h"
#include "editor/FindNext.h"
#include "editor/SeparatePrograms.h"
#include "machine/CncWords.h"
#include "machine/FolderParameters.h"
#include "machine/PathPanes.h"

namespace lathpad::cli {

namespace {

void AddScan(CLI::App& app, int& exitCode) {
    auto line = std::make_shared<std::string>();
    auto asJson = std::make_shared<bool>(false);
    auto* sub = AddCommand(app, "scan", "Cut a program line into CNC words", exitCode, [=] {
        ScriptedUi ui;
        std::vector<CncWord> words = ScanCncWords(*line, ui);
        if (!*asJson) {
            for (const CncWord& w : words)
                std::cout << w.FirstPos << "-" << w.LastPos << " [" << w.AddressText << "] "
                          << w.ValueText << '\n';
            for (const auto& text : ui.texts()) std::cerr << text << '\n';
            return 0;
        }
        json list = json::array();
        for (const CncWord& w : words) {
            list.push_back({{"AddressText", Text(w.AddressText)},
                            {"Value", w.Value},
                            {"ValueText", Text(w.ValueText)},
                            {"FirstPos", w.FirstPos},
                            {"LastPos", w.LastPos}});
        }
        PrintJson({{"words", list}, {"messages", MessageTextsJson(ui)}});
        return 0;
    });
    sub->add_option("LINE", *line, "the program line")->required();
    sub->add_flag("--json", *asJson, "JSON output");
}

struct FindArgs {
    std::string file, what;
    bool value = false, matchCase = false, up = false, asJson = false;
    std::size_t start = 0;
    std::vector<std::string> answers;
};

void AddFind(CLI::App& app, int& exitCode) {
    auto args = std::make_shared<FindArgs>();
    auto* sub = AddCommand(app, "find", "One find step in a program", exitCode, [args] {
        std::string text;
        if (!ReadInputFile(args->file, text)) return 1;
        FindState state;
        state.FindText = args->what;
        state.MatchValue = args->value;
        state.MatchCase = args->matchCase;
        state.SearchDown = args->up ? 0 : 1;
        state.NewSearch = true;
        const std::size_t start = std::min(args->start, text.size());
        StringPane pane(std::move(text), start, 0);
        ScriptedUi ui(args->answers);
        bool found = FindNext(pane, state, ui);
        if (args->asJson) {
            PrintJson({{"found", found},
                       {"start", pane.selectionStart()},
                       {"length", pane.selectionLength()},
                       {"messages", MessageTextsJson(ui)}});
        } else if (found) {
            std::cout << pane.selectionStart() << ' ' << pane.selectionLength() << '\n';
        }
        return 0;
    });
    sub->add_option("FILE", args->file, "the program file")->required();
    sub->add_option("WHAT", args->what, "the text or CNC words to find")->required();
    sub->add_flag("--value", args->value, "find by value (Match Value)");
    sub->add_flag("--case", args->matchCase, "Match Case");
    sub->add_flag("--up", args->up, "search up");
    sub->add_option("--start", args->start, "selection start, 0-based");
    sub->add_option("--answer", args->answers, "answer to the next question")
        ->allow_extra_args(false);
    sub->add_flag("--json", args->asJson, "JSON output");
}

struct QueueArgs {
    std::string file, quecodes;
    int type = 0;
    bool noToolCalls = false, asJson = false;
};

void AddQueueCheck(CLI::App& app, int& exitCode) {
    auto args = std::make_shared<QueueArgs>();
    auto* sub = AddCommand(
        app, "queue-check", "Line up the queuing codes of a multi-path program", exitCode, [args] {
            std::string text;
            if (!ReadInputFile(args->file, text)) return 1;
            const FormContext context = PrepareRun();
            std::string codes = args->quecodes.empty()
                                    ? FindFileNoCase(context.AppFolder, QueCodesFileName)
                                    : args->quecodes;
            ScriptedUi ui;
            QueueCheck check(ui);
            QueueCheckResult result =
                check.run(SplitLoadedText(text, args->type), args->type, codes, !args->noToolCalls);
            if (args->asJson) {
                json rows = json::array();
                for (const auto& row : result.rows) rows.push_back(Text(row.text));
                PrintJson({{"caption", Text(result.caption)},
                           {"rows", rows},
                           {"messages", MessageTextsJson(ui)}});
            } else {
                std::cout << result.caption << '\n';
                for (const auto& row : result.rows) std::cout << row.text << '\n';
                for (const auto& message : ui.texts()) std::cerr << message << '\n';
            }
            return 0;
        });
    sub->add_option("FILE", args->file, "the program file")->required();
    sub->add_option("--type", args->type, "machine type 1..34")->required();
    sub->add_option("--quecodes", args->quecodes,
                    "queuing code file (default: QUECODES.TXT in the program folder)");
    sub->add_flag("--no-tool-calls", args->noToolCalls, "do not list tool calls");
    sub->add_flag("--json", args->asJson, "JSON output");
}

struct RenumberArgs {
    std::string file, output;
    bool on = false, off = false, changeN999 = false;
    int increment = 5;
    int type = 0;
};

// The renumbered program, its panes one after the other, through the safe write (which
// takes it whole); each pane's text goes once it is renumbered.
int WriteRenumberedProgram(Panes& panes, const RenumberOptions& options, const std::string& path) {
    std::string program;
    for (std::string& pane : panes) {
        std::string renumbered = RenumberPane(pane, options);
        pane = std::string();
        if (program.empty())
            program = std::move(renumbered);
        else
            program += renumbered;
    }
    return WriteProgramOutput(program, path);
}

// The renumbered program on standard output, written in pieces as it is made so that it
// is never held whole.
int PrintRenumberedProgram(const Panes& panes, const RenumberOptions& options) {
    constexpr std::size_t kPieceSize = std::size_t{1} << 16;
    std::string piece;
    bool written = true;
    auto put = [&](std::string_view text) {
        piece += text;
        if (piece.size() < kPieceSize) return;
        written = WriteStandardOutput(piece) && written;
        piece.clear();
    };
    for (const std::string& pane : panes) WriteRenumberedPane(pane, options, put);
    return WriteStandardOutput(piece) && written ? 0 : 1;
}

void AddRenumber(CLI::App& app, int& exitCode) {
    auto args = std::make_shared<RenumberArgs>();
    auto* sub =
        AddCommand(app, "renumber", "Put sequence numbers on or take them off", exitCode, [args] {
            if (args->on == args->off) return Fail("cannot renumber: choose --on or --off");
            std::string text;
            if (!ReadInputFile(args->file, text)) return 1;
            RenumberOptions options{args->on, args->increment, !args->changeN999};
            // Without a machine type the program is one pane.
            Panes panes = args->type != 0 ? SplitLoadedText(text, args->type)
                                          : Panes{std::move(text), "", ""};
            text = std::string();
            if (!args->output.empty()) return WriteRenumberedProgram(panes, options, args->output);
            return PrintRenumberedProgram(panes, options);
        });
    sub->add_option("FILE", args->file, "the program file")->required();
    AddOutputOption(sub, args->output);
    auto* on = sub->add_flag("--on", args->on, "put numbers on");
    sub->add_flag("--off", args->off, "take numbers off")->excludes(on);
    sub->add_option("--increment", args->increment, "increment (default 5)");
    sub->add_flag("--change-n999", args->changeN999, "renumber N999 lines too");
    sub->add_option("--type", args->type, "machine type 1..34: split into its path panes");
}

void AddSeparate(CLI::App& app, int& exitCode) {
    auto file = std::make_shared<std::string>();
    auto asJson = std::make_shared<bool>(false);
    auto* sub = AddCommand(app, "separate", "Split a file of several programs", exitCode, [=] {
        std::string text;
        if (!ReadInputFile(*file, text)) return 1;
        Separation separation = SeparateProgramTexts(text);
        std::string message = !separation.otherProgramsFound
                                  ? NoOtherProgramsMessage
                                  : SeparationDoneMessage(separation.programs.size());
        std::string folder = FolderOfPath(*file);
        json programs = json::array();
        for (const auto& program : separation.programs) {
            programs.push_back(
                {{"caption", Text(SeparatedProgramCaption(folder, program.headerLine))},
                 {"text", Text(program.text)}});
        }
        if (*asJson) {
            PrintJson({{"programs", programs}, {"message", Text(message)}});
        } else {
            for (const auto& program : separation.programs)
                std::cout << SeparatedProgramCaption(folder, program.headerLine) << '\n';
            std::cout << message << '\n';
        }
        return 0;
    });
    sub->add_option("FILE", *file, "the program file")->required();
    sub->add_flag("--json", *asJson, "JSON output");
}

json CompareLinesJson(const std::vector<CompareLine>& lines) {
    json list = json::array();
    for (const auto& line : lines)
        list.push_back({{"text", Text(line.text)}, {"differs", line.differs}});
    return list;
}

std::string ReadFailure(const std::string& path, int error) {
    return "cannot read " + path + ": " + std::strerror(error);
}

// Whether a new file that could not be read ends the command: a missing one only
// means the files differ.
bool NewFileFails(int error) { return error != 0 && error != ENOENT; }

// The differing lines of both files with their numbers and marks ("<" old, ">" new),
// and whether the files differ. The files are marked first and read again for the
// texts of the differing lines, so that their texts are never held whole.
int PrintDifferences(const std::string& oldPath, const std::string& newPath) {
    FileMarks files = MarkFiles(oldPath, newPath);
    if (!files.oldRead) return Fail(ReadFailure(oldPath, files.oldError));
    if (!files.newRead) {
        if (NewFileFails(files.newError)) return Fail(ReadFailure(newPath, files.newError));
        return WriteStandardOutput("different\n") ? 0 : 1;
    }
    std::string out;
    auto writer = [&out](const char* side) {
        return [&out, side](const ListingLine& line) {
            out += side;
            out += line.number;
            out += line.mark;
            out += line.text;
            out += '\n';
        };
    };
    if (int error = ForEachListingLineOfFile(oldPath, files.marks.oldDiffers, writer("< "), true))
        return Fail(ReadFailure(oldPath, error));
    if (int error = ForEachListingLineOfFile(newPath, files.marks.newDiffers, writer("> "), true))
        return Fail(ReadFailure(newPath, error));
    out += files.marks.different ? "different\n" : "same\n";
    return WriteStandardOutput(out) ? 0 : 1;
}

void AddCompare(CLI::App& app, int& exitCode) {
    auto oldFile = std::make_shared<std::string>();
    auto newFile = std::make_shared<std::string>();
    auto asJson = std::make_shared<bool>(false);
    auto* sub = AddCommand(app, "compare", "Compare an old and a new program", exitCode, [=] {
        if (!*asJson) return PrintDifferences(*oldFile, *newFile);
        CompareFilesResult result = CompareFiles(*oldFile, *newFile);
        if (!result.oldRead) return Fail(ReadFailure(*oldFile, result.oldError));
        if (NewFileFails(result.newError)) return Fail(ReadFailure(*newFile, result.newError));
        const Comparison& c = result.comparison;
        PrintJson({{"different", c.different},
                   {"old", CompareLinesJson(c.oldLines)},
                   {"new", CompareLinesJson(c.newLines)}});
        return 0;
    });
    sub->add_option("OLD", *oldFile, "the old program")->required();
    sub->add_option("NEW", *newFile, "the new program")->required();
    sub->add_flag("--json", *asJson, "JSON output");
}

}  // namespace

void RegisterCheckCommands(CLI::App& app, int& exitCode) {
    AddScan(app, exitCode);
    AddFind(app, exitCode);
    AddQueueCheck(app, exitCode);
    AddRenumber(app, exitCode);
    AddSeparate(app, exitCode);
    AddCompare(app, exitCode);
}

}  // namespace lathpad::cli
