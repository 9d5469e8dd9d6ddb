// datapage read, datapage write, new-program: the machining data page and new
// programs from a shell.

#include <cstdlib>
#include <iostream>

#include "CliCommon.h"
#include "base/Numbers.h"
#include "datapage/DataPage.h"
#include "datapage/DataPageForm.h"
#include "editor/NewProgram.h"
#include "generators/CutOffToolForm.h"
#include "machine/MachineTypes.h"
#include "machine/PathPanes.h"

namespace lathpad::cli {

namespace {

struct MachineArgs {
    int type = 0;
    bool metric = false;
    int romVersion = 115;
    std::vector<std::string> sets;
};

void AddMachineOptions(CLI::App* sub, MachineArgs& args) {
    sub->add_option("--type", args.type, "machine type 1..34")
        ->required()
        ->check(CLI::Range(1, MachineTypeCount));
    sub->add_flag("--metric", args.metric, "metric machine");
    sub->add_option("--rv", args.romVersion, "ROM version (109, 112, 115)");
}

// The surroundings of a data page command: the machine of the options and the data
// page values its windows share.
struct MachineRun {
    FormContext context;
    DataPageShared dataPage;
};

MachineRun ApplyMachine(const MachineArgs& args) {
    MachineRun run{PrepareRun(), {}};
    run.context.MachineType = args.type;
    run.context.MetricUnits = args.metric ? 1 : 0;
    run.dataPage.RomVersion = args.romVersion;
    return run;
}

bool ReadProgramPanes(const std::string& path, int machineType, Panes& panes) {
    std::string text;
    if (!ReadInputFile(path, text)) return false;
    panes = SplitPaths(text, machineType).value_or(Panes{text, "", ""});
    return true;
}

// Sets the --set K=TEXT fields (K 1-based) in the dialog; false after a bad one.
bool SetFields(DataPageForm& dialog, const std::vector<std::string>& sets) {
    for (const std::string& set : sets) {
        auto eq = set.find('=');
        int field = eq == std::string::npos ? 0 : std::atoi(set.substr(0, eq).c_str());
        if (field < 1 || field > MaxDataPageFields) {
            Fail("expected K=TEXT with K from 1 to 16: " + set);
            return false;
        }
        dialog.setField(DataPageForm::FieldKey(field - 1), set.substr(eq + 1));
    }
    return true;
}

json PanesJson(const Panes& panes) {
    return json::array({Text(panes[0]), Text(panes[1]), Text(panes[2])});
}

void AddRead(CLI::App& group, int& exitCode) {
    auto args = std::make_shared<MachineArgs>();
    auto file = std::make_shared<std::string>();
    auto asJson = std::make_shared<bool>(false);
    auto* sub = AddCommand(group, "read", "Read a program's machining data page", exitCode, [=] {
        MachineRun run = ApplyMachine(*args);
        Panes panes;
        if (!ReadProgramPanes(*file, args->type, panes)) return 1;
        ReadDataPage(panes, args->type, args->metric, run.dataPage);
        const DataPageShared& shared = run.dataPage;
        auto layout = DataPageLayoutFor(args->type, args->metric, args->romVersion);
        const std::size_t n = layout ? static_cast<std::size_t>(layout->fieldCount()) : 0;
        json values = json::array(), labels = json::array();
        for (std::size_t k = 0; k < n; ++k) {
            values.push_back(Text(shared.Values[k]));
            labels.push_back(Text(shared.Labels[k]));
        }
        json out = {{"values", values},
                    {"labels", labels},
                    {"summary", Text(shared.Summary)},
                    {"cutoff",
                     {{"StockDiameter", Text(shared.CutOff.StockDiameter)},
                      {"PositioningPoint", Text(shared.CutOff.PositioningPoint)},
                      {"CutOffFeed", Text(shared.CutOff.CutOffFeed)},
                      {"CutOffEndPoint", Text(shared.CutOff.CutOffEndPoint)}}}};
        if (*asJson)
            PrintJson(out);
        else
            std::cout << shared.Summary;
        return 0;
    });
    sub->add_option("FILE", *file, "the program file")->required();
    AddMachineOptions(sub, *args);
    sub->add_flag("--json", *asJson, "JSON output");
}

void AddWrite(CLI::App& group, int& exitCode) {
    auto args = std::make_shared<MachineArgs>();
    auto file = std::make_shared<std::string>();
    auto output = std::make_shared<std::string>();
    auto* sub =
        AddCommand(group, "write", "Print a program with its data page rewritten", exitCode, [=] {
            MachineRun run = ApplyMachine(*args);
            Panes panes;
            if (!ReadProgramPanes(*file, args->type, panes)) return 1;
            ScriptedUi ui;
            DataPageForm dialog(ui, run.context, run.dataPage, panes);
            if (!SetFields(dialog, args->sets)) return 1;
            dialog.run(DataPageForm::OkCommand);
            return WriteProgramOutput(JoinPaths(dialog.panes()), *output);
        });
    sub->add_option("FILE", *file, "the program file")->required();
    AddOutputOption(sub, *output);
    AddMachineOptions(sub, *args);
    sub->add_option("--set", args->sets, "K=TEXT: data page field K (1-based)")
        ->allow_extra_args(false);
}

// The new program's windows answered from the command line: the data page is
// confirmed with the given fields, the cut-off tool window gives Z.
class CommandLineSteps : public NewProgramSteps {
  public:
    CommandLineSteps(Ui& ui, MachineRun& run, std::string templatePath,
                     const std::vector<std::string>& sets, std::optional<double> cutOffZ)
        : ui_(ui),
          run_(run),
          templatePath_(std::move(templatePath)),
          sets_(sets),
          cutOffZ_(cutOffZ) {}
    bool failed = false;

    std::string chooseTemplate() override { return templatePath_; }
    void editDataPage(Panes& panes) override {
        DataPageForm dialog(ui_, run_.context, run_.dataPage, panes);
        failed = !SetFields(dialog, sets_);
        dialog.run(failed ? DataPageForm::CancelCommand : DataPageForm::OkCommand);
        panes = dialog.panes();
    }
    std::optional<std::string> chooseCutOffTool() override {
        CutOffToolForm window(ui_, run_.context);
        window.run(CutOffToolForm::OkCommand);
        if (cutOffZ_) return CutOffZText(*cutOffZ_);
        return std::nullopt;
    }

  private:
    Ui& ui_;
    MachineRun& run_;
    std::string templatePath_;
    const std::vector<std::string>& sets_;
    std::optional<double> cutOffZ_;
};

void AddNewProgram(CLI::App& app, int& exitCode) {
    auto args = std::make_shared<MachineArgs>();
    auto cutOffZ = std::make_shared<std::string>();
    auto templatePath = std::make_shared<std::string>();
    auto output = std::make_shared<std::string>();
    auto asJson = std::make_shared<bool>(false);
    auto* sub = AddCommand(app, "new-program", "Print the panes of a new program", exitCode, [=] {
        MachineRun run = ApplyMachine(*args);
        std::optional<double> z;
        if (!cutOffZ->empty()) {
            std::string text = *cutOffZ;
            z = ReadNumber(text, run.context.DecimalSeparator);
        }
        ScriptedUi ui;
        CommandLineSteps steps(ui, run, *templatePath, args->sets, z);
        Panes panes;
        std::string lastCutOffZ;
        FillNewProgram(panes, args->type, args->metric, steps, {run.dataPage, lastCutOffZ}, ui);
        if (steps.failed) return 1;
        if (*asJson) {
            PrintJson({{"panes", PanesJson(panes)}, {"messages", MessagesJson(ui)}});
            if (output->empty()) return 0;
        }
        return WriteProgramOutput(JoinPaths(panes), *output);
    });
    AddMachineOptions(sub, *args);
    sub->add_option("--set", args->sets, "K=TEXT: data page field K (1-based)")
        ->allow_extra_args(false);
    sub->add_option("--cutoffz", *cutOffZ, "the cut-off tool's Z position");
    sub->add_option("--template", *templatePath, "template file");
    AddOutputOption(sub, *output);
    sub->add_flag("--json", *asJson, "JSON output");
}

}  // namespace

void RegisterDataPageCommands(CLI::App& app, int& exitCode) {
    CLI::App* group = app.add_subcommand("datapage", "Machining data page");
    group->require_subcommand(1);
    AddRead(*group, exitCode);
    AddWrite(*group, exitCode);
    AddNewProgram(app, exitCode);
}

}  // namespace lathpad::cli
