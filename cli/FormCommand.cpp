// form NAME: drives a window's form model as a user at the window would, steps in
// the order given on the command line.

#include <iostream>

#include "CliCommon.h"
#include "FormRegistry.h"
#include "base/Numbers.h"

namespace lathpad::cli {

namespace {

struct FormArgs {
    std::string name;
    int machine = 0;
    bool metric = false;
    bool comma = false;
    int path = 0;
    std::vector<std::string> sets, enters, options, commands, answers;
    CLI::App* command = nullptr;  // the subcommand, for the order of its options
};

bool SplitKeyValue(const std::string& text, std::string& key, std::string& value) {
    auto eq = text.find('=');
    if (eq == std::string::npos) return false;
    key = text.substr(0, eq);
    value = text.substr(eq + 1);
    return true;
}

json FormJson(const std::string& name, const FormModel& form, const ScriptedUi& ui) {
    json fields = json::object();
    for (const auto& [key, text] : form.fields()) fields[key] = Text(text);
    json options = json::object();
    for (const auto& [group, index] : form.options()) options[group] = index;
    json result = {{"fields", fields},
                   {"options", options},
                   {"messages", MessagesJson(ui)},
                   {"output", Text(form.output())},
                   {"status", Text(form.status())}};
    const auto& details = FormDetailsRegistry();
    if (auto found = details.find(name); found != details.end()) result.update(found->second(form));
    return result;
}

}  // namespace

void RegisterFormCommand(CLI::App& app, int& exitCode) {
    auto args = std::make_shared<FormArgs>();
    CLI::App* sub =
        AddCommand(app, "form", "Drive a window's form model", exitCode, [args]() -> int {
            const auto& registry = FormRegistry();
            auto found = registry.find(args->name);
            if (found == registry.end())
                return Fail("cannot open form " + args->name + ": no such window");

            FormRun run;
            run.context = PrepareRun(args->comma);
            run.context.MachineType = args->machine;
            run.context.MetricUnits = args->metric ? 1 : 0;
            run.context.ActivePath = args->path;

            ScriptedUi ui(args->answers);
            std::unique_ptr<FormModel> form = found->second(ui, run);

            // Replay --set, --enter, --option and --do in command-line order.
            std::map<std::string, std::size_t> used;
            try {
                for (const CLI::Option* opt : args->command->parse_order()) {
                    std::string name = opt->get_name();
                    std::size_t index = used[name]++;
                    std::string key, value;
                    if (name == "--set" || name == "--enter" || name == "--option") {
                        const auto& list = name == "--set"     ? args->sets
                                           : name == "--enter" ? args->enters
                                                               : args->options;
                        if (!SplitKeyValue(list.at(index), key, value))
                            return Fail("expected KEY=TEXT: " + list.at(index));
                        if (name == "--set")
                            form->setField(key, value);
                        else if (name == "--enter")
                            form->enterField(key, value);
                        else if (std::optional<std::int32_t> option = WholeNumber(value))
                            form->chooseOption(key, *option);
                        else
                            return Fail("expected GROUP=INDEX: " + list.at(index));
                    } else if (name == "--do") {
                        const std::string& command = args->commands.at(index);
                        if (!form->run(command))
                            return Fail("cannot run " + command + ": no such command");
                    }
                }
            } catch (const std::exception& e) {
                return Fail(std::string("cannot drive form ") + args->name + ": " + e.what());
            }
            PrintJson(FormJson(args->name, *form, ui));
            return 0;
        });
    args->command = sub;
    sub->add_option("NAME", args->name, "window name")->required();
    sub->add_option("--machine", args->machine, "machine type");
    sub->add_flag("--metric", args->metric, "metric machine");
    sub->add_flag("--comma", args->comma, "\",\" as decimal separator");
    sub->add_option("--path", args->path, "active path 0..2");
    sub->add_option("--set", args->sets, "KEY=TEXT: set a field's text")->allow_extra_args(false);
    sub->add_option("--enter", args->enters, "KEY=TEXT: type into a field and leave it")
        ->allow_extra_args(false);
    sub->add_option("--option", args->options, "GROUP=INDEX: choose an option")
        ->allow_extra_args(false);
    sub->add_option("--do", args->commands, "COMMAND: press a button")->allow_extra_args(false);
    sub->add_option("--answer", args->answers, "answer to the next question")
        ->allow_extra_args(false);
}

}  // namespace lathpad::cli
