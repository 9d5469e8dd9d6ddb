#pragma once
// What the program's windows share while it runs: the program folder, the user's
// decimal separator and file dialog defaults, the machine the commands work for, the
// working folder, the search state and the data page values. The main window owns the
// one instance and hands it to the windows that need it.

#include <string>

#include "base/FormModel.h"
#include "datapage/DataPage.h"
#include "editor/DocumentFiles.h"
#include "editor/FindNext.h"
#include "machine/MachineSettings.h"

namespace lathpad {

struct AppState {
    std::string AppFolder;  // the program folder, with a trailing separator
    char DecimalSeparator = '.';
    // The folder File New, the parameters dialog and the folder chooser start in: the
    // folder of the document last activated, or the one last chosen.
    std::string WorkingFolder;
    std::string StatusInfo = "Ready";
    int CapsLockAuto = -1;
    int UseCommonFileDialog = 0;
    FileDialogDefaults FileDialogs;

    // The machine of the active document (of the last folder loaded when none is open):
    // what the generators, calculators and transfers work for. 0: none yet.
    int MachineType = 0;
    int MetricUnits = 0;
    MachineSettings CurrentMachineSettings = DefaultMachineSettings();
    // The record a folder without a parameter file gets: the parameters last loaded.
    MachineSettings LastLoaded = DefaultMachineSettings();
    int ActivePath = 0;  // pane 0..2 that last had the focus

    std::string CutOffZ;  // the cut-off tool position last chosen, for new programs
    DataPageShared DataPage;
    FindState Find;

    // The surroundings of a window opened now.
    FormContext formContext() const {
        FormContext context;
        context.MachineType = MachineType;
        context.MetricUnits = MetricUnits;
        context.DecimalSeparator = DecimalSeparator;
        context.AppFolder = AppFolder;
        context.ActivePath = ActivePath;
        return context;
    }
    // Makes `settings` the machine the commands work for.
    void takeMachine(const MachineSettings& settings) {
        CurrentMachineSettings = settings;
        MachineType = settings.MachType;
        MetricUnits = settings.Metric;
    }
};

}  // namespace lathpad
