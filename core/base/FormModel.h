#pragma once
// A window's behaviour without its widgets: the field texts and options, and one
// method per event (a field left, an option chosen, a button pressed). The Qt window
// binds its widgets to a model; tests and the command-line tool drive the same model.
//
// Keys: a field by the symbol its window's table gives it ("D", "theta"), else by its
// control name with index ("Text1(2)"); an option group by its control name
// ("Option1"); a command by its button's caption without "&" or, for a picture button,
// its control name ("CSCmd1").

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Ui.h"

namespace lathpad {

// What a window knows of its surroundings when it opens or is activated: the active
// document's machine and path, the user's decimal separator and the program folder
// that holds the data files.
struct FormContext {
    int MachineType = 0;  // 0: no machine yet
    int MetricUnits = 0;  // 1 on a metric machine
    char DecimalSeparator = '.';
    std::string AppFolder;  // with a trailing separator
    int ActivePath = 0;     // pane 0..2 that last had the focus
    int Turret = 1;

    bool metric() const { return MetricUnits == 1; }
};

class FormModel {
  public:
    FormModel(Ui& ui, FormContext context) : ui_(ui), context_(std::move(context)) {}
    virtual ~FormModel() = default;
    FormModel(const FormModel&) = delete;
    FormModel& operator=(const FormModel&) = delete;

    const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
    const std::vector<std::pair<std::string, int>>& options() const { return options_; }
    virtual std::vector<std::string> commands() const = 0;

    bool hasField(const std::string& key) const;
    const std::string& field(const std::string& key) const;
    // Sets a field's text without any event.
    void setField(const std::string& key, std::string text);
    // Types a text into a field and leaves it, as a user tabbing out would.
    void enterField(const std::string& key, std::string text);
    int option(const std::string& group) const;
    // The texts a list or option group offers; empty when the form does not name
    // them, and then any index is taken.
    virtual std::vector<std::string> listItems(const std::string& /*group*/) const { return {}; }
    // Chooses option `index` of a group (-1: none) and runs the group's event. An
    // index beyond the group's items throws std::out_of_range and changes nothing.
    void chooseOption(const std::string& group, int index);
    // Presses a button; false when the form has no such command.
    bool run(const std::string& command);

    // The window's product: code for the clipboard, the text of a file written, or a
    // result such as the cut-off position. Empty when none.
    virtual std::string output() const { return {}; }
    // The one-line result the main window shows in its status bar; empty when none.
    const std::string& status() const { return status_; }

    const FormContext& context() const { return context_; }
    // A window shown again takes the surroundings of that moment.
    void setContext(FormContext context);

  protected:
    void addField(std::string key, std::string text = {});
    void addOption(std::string group, int index = 0);
    void setOptionValue(const std::string& group, int index);

    virtual void onLeave(const std::string& /*key*/) {}
    virtual void onOption(const std::string& /*group*/) {}
    virtual void onCommand(const std::string& command) = 0;
    virtual void onContextChanged() {}

    Ui& ui() { return ui_; }
    void setStatus(std::string text) { status_ = std::move(text); }
    // Numbers as the user types and reads them, with the context's decimal separator.
    double readNumber(std::string text) const;
    std::string formatNumber(double value, std::string_view pattern) const;
    void localize(std::string& text) const;

  private:
    Ui& ui_;
    FormContext context_;
    std::string status_;
    std::vector<std::pair<std::string, std::string>> fields_;
    std::vector<std::pair<std::string, int>> options_;
};

}  // namespace lathpad
