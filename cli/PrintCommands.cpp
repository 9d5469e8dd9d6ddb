// print: a program's printed listing from a shell, as its pages of positioned lines
// and, with --pdf, as a PDF file.

#include <filesystem>
#include <iostream>
#include <optional>

#include "CliCommon.h"
#include "base/FileIO.h"
#include "datapage/DataPage.h"
#include "editor/ProgramFile.h"
#include "machine/MachineTypes.h"
#include "print/ListingPdf.h"
#include "print/PrintLayout.h"

namespace lathpad::cli {

namespace {

struct PrintArgs {
    std::string file;
    std::string pdf;
    std::optional<std::string> columns;  // the answer to the column question
    int type = 0;
    bool metric = false;
    bool textOnly = false;
    int from = 0;
    int to = 0;
    bool asJson = false;
    std::vector<std::string> answers;
};

const char* AlignName(Align align) {
    switch (align) {
        case Align::Right:
            return "right";
        case Align::Center:
            return "center";
        default:
            return "left";
    }
}

json PagesJson(const PrintLayout& layout) {
    json pages = json::array();
    for (const PrintedPage& page : layout.pages) {
        json lines = json::array();
        for (const PrintedLine& line : page.lines)
            lines.push_back({{"row", line.row},
                             {"column", line.column},
                             {"x", line.x},
                             {"align", AlignName(line.align)},
                             {"header", line.header},
                             {"text", Text(line.text)}});
        pages.push_back(std::move(lines));
    }
    return pages;
}

json PageNumbersJson(const PrintLayout& layout) {
    json numbers = json::array();
    for (const PrintedPage& page : layout.pages) numbers.push_back(page.number);
    return numbers;
}

// Writes the PDF through the safe write; an existing file is replaced only when the
// question is answered "yes".
int WritePdf(const std::string& path, const std::string& bytes, ScriptedUi& ui) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        Message replace{path + " already exists. Do you want to replace it?", ProgramTitle,
                        Icon::Warning, Buttons::YesNo, Answer::No};
        if (ui.ask(replace) != Answer::Yes) return Fail(path + " was not replaced");
    }
    WriteFileResult written = WriteFileAtomically(path, bytes);
    return written.ok() ? 0 : Fail(written.reason);
}

int RunPrint(const PrintArgs& args) {
    ScriptedUi ui(args.answers);
    MachineSettings lastLoaded;
    LoadedProgram program = ReadProgramForEditor(args.file, lastLoaded, ui);
    if (!program.opened) {
        for (const std::string& text : ui.texts()) std::cerr << text << '\n';
        return Fail(program.error.empty() ? "nothing to print in " + args.file : program.error);
    }
    const int machineType = args.type != 0 ? args.type : program.settings.MachType;
    const bool metric = args.type != 0 ? args.metric : program.settings.Metric != 0;
    Panes panes =
        args.type != 0 ? SplitLoadedText(JoinPaths(program.panes), machineType) : program.panes;

    DataPageShared dataPage;
    if (ReadDataPage(panes, machineType, metric, dataPage))
        AppendDataPageSummary(panes, machineType, dataPage.Summary);

    AppSettings preferences;
    LoadSettings(CliSettings(), preferences);
    PrintOptions options = preferences.print;
    if (args.textOnly) options.sendTextOnly = 1;
    const PdfListingSetup setup = PdfListingFor(options);

    ProgramPrint print;
    print.panes = std::move(panes);
    print.machineType = machineType;
    print.caption = program.caption;
    print.date = TodayPrintDate();
    print.range = {args.from, args.to};
    const PathGroup group = PathGroupOf(machineType);
    if (group == PathGroup::Single || group == PathGroup::None) {
        ScriptedUi columnQuestion;
        if (args.columns) columnQuestion.addAnswer(*args.columns);
        print.singleColumns = AskSingleColumns(columnQuestion, false);
    }

    const PrintLayout layout = LayOutProgram(print, setup.geometry);
    if (layout.pages.empty())
        return Fail(layout.pageCount == 0 ? "nothing to print in " + args.file
                                          : "no page of " + args.file + " is in the page range");
    if (!args.pdf.empty()) {
        const int written = WritePdf(args.pdf, ListingPdf(layout, setup.sheet), ui);
        if (written != 0) return written;
    }
    if (args.asJson) {
        json columns = json::array();
        for (std::size_t i = 0; i < layout.columns.starts.size(); ++i) {
            json column = {{"x", layout.columns.starts[i]}};
            if (i < layout.columns.panes.size()) column["pane"] = layout.columns.panes[i];
            columns.push_back(column);
        }
        PrintJson({{"file", Text(program.caption)},
                   {"machineType", machineType},
                   {"textOnly", options.sendTextOnly != 0},
                   {"widest", layout.columns.widest},
                   {"columns", columns},
                   {"lineCount", layout.lineCount},
                   {"pageCount", layout.pageCount},
                   {"pageNumbers", PageNumbersJson(layout)},
                   {"pages", PagesJson(layout)},
                   {"messages", MessagesJson(ui)}});
        return 0;
    }
    if (args.pdf.empty()) {
        for (const PrintedPage& page : layout.pages)
            for (const PrintedLine& line : page.lines)
                std::cout << page.number << '\t' << line.row << '\t' << line.column << '\t'
                          << line.text << '\n';
    } else {
        std::cout << "Printed " << layout.pages.size() << " page(s) to " << args.pdf << '\n';
    }
    return 0;
}

}  // namespace

void RegisterPrintCommands(CLI::App& app, int& exitCode) {
    auto args = std::make_shared<PrintArgs>();
    auto* sub = AddCommand(app, "print", "Lay out a program's printed listing, or print it to PDF",
                           exitCode, [args] { return RunPrint(*args); });
    sub->add_option("FILE", args->file, "the program file")->required();
    sub->add_option("--pdf", args->pdf, "write the listing to this PDF file");
    sub->add_option("--columns", args->columns,
                    "columns of a single-path program (the answer to the column question)");
    sub->add_flag("--text-only", args->textOnly, "character cells instead of the print font");
    sub->add_option("--from", args->from, "first page to print");
    sub->add_option("--to", args->to, "last page to print");
    sub->add_option("--type", args->type, "machine type 1..34 instead of the folder's")
        ->check(CLI::Range(1, MachineTypeCount));
    sub->add_flag("--metric", args->metric, "metric machine (with --type)");
    sub->add_option("--answer", args->answers, "answers to the questions, in order");
    sub->add_flag("--json", args->asJson, "the pages as JSON");
}

}  // namespace lathpad::cli
