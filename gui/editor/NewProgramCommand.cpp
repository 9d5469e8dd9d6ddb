#include "editor/NewProgramCommand.h"


#include "app/Globals.h"
#include "app/QtUi.h"
#include "comm/MachineParams.h"
#include "datapage/DataPageDialog.h"
#include "dialogs/FolderChooser.h"
#include "editor/NewCncFileDialog.h"
#include "editor/NewProgram.h"
#include "generators/CutOffDialog.h"

namespace lathpad {

namespace {

class WindowSteps : public NewProgramSteps {
public:
    explicit WindowSteps(QWidget* parent) : parent_(parent) {}

    std::string chooseTemplate() override {
        QtUi ui(parent_);
        NewCncFile model(ui);
        NewCncFileDialog(model, parent_).exec();
        return model.templatePath();
    }
    void editDataPage(Panes& panes) override { EditDataPage(panes, parent_); }
    void chooseCutOffTool() override { ChooseCutOffTool(parent_); }

private:
    QWidget* parent_;
};

}  // namespace

std::optional<NewProgramDocument> CreateNewProgram(QWidget* parent, int slot) {
    auto folder = FolderChooser::chooseMachineFolder(parent, "Choose a Folder...");
    if (!folder) return std::nullopt;
    QtUi ui(parent);
    Globals& g = globals();
    NewProgramDocument document;
    const std::string folderPath = LoadFolderParameters(FromQt(*folder) + "/", g.Slots.settings(0), ui);
    g.Slots.settings(slot) = g.CurrentMachineSettings;
    document.caption = folderPath + "Program" + std::to_string(slot) + ".CNC";

    WindowSteps steps(parent);
    FillNewProgram(document.panes, g.MachineType, g.MetricUnits == 1, steps, ui);
    return document;
}

}  // namespace lathpad
