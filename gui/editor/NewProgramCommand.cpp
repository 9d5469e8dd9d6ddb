#include "editor/NewProgramCommand.h"

#include "app/AppState.h"
#include "app/QtUi.h"
#include "datapage/DataPageDialog.h"
#include "dialogs/FolderChooser.h"
#include "editor/NewProgram.h"
#include "editor/ProgramTemplatesDialog.h"
#include "generators/CutOffToolDialog.h"
#include "machine/FolderParameters.h"

namespace lathpad {

namespace {

class WindowSteps : public NewProgramSteps {
  public:
    WindowSteps(QWidget* parent, AppState& state) : parent_(parent), state_(state) {}

    std::string chooseTemplate() override {
        QtUi ui(parent_);
        ProgramTemplatesForm model(ui, state_.formContext(),
                                   state_.CurrentMachineSettings.MachName);
        ProgramTemplatesDialog(model, parent_).exec();
        return model.templatePath();
    }
    void editDataPage(Panes& panes) override { EditDataPage(panes, state_, parent_); }
    std::optional<std::string> chooseCutOffTool() override {
        return ChooseCutOffTool(parent_, state_.formContext());
    }

  private:
    QWidget* parent_;
    AppState& state_;
};

}  // namespace

std::optional<NewProgramDocument> CreateNewProgram(QWidget* parent, int slot, AppState& state) {
    auto folder =
        FolderChooser::chooseMachineFolder(parent, "Choose a Folder...", state.WorkingFolder);
    if (!folder) return std::nullopt;
    QtUi ui(parent);
    NewProgramDocument document;
    FolderParameters loaded = LoadFolderParameters(FromQt(*folder) + "/", state.LastLoaded,
                                                   state.CurrentMachineSettings, ui);
    state.takeMachine(loaded.settings);
    document.caption = loaded.folder + "Program" + std::to_string(slot) + ".CNC";

    WindowSteps steps(parent, state);
    FillNewProgram(document.panes, state.MachineType, state.MetricUnits == 1, steps,
                   {state.DataPage, state.CutOffZ}, ui);
    return document;
}

}  // namespace lathpad
