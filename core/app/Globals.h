#pragma once
// The state shared by every window for the whole run: set by start-up, changed by
// the active document and by the windows that own each value.

#include <string>

#include "comm/MachineParams.h"
#include "editor/EditorSlots.h"

namespace lathpad {

struct Globals {
    int MachineType = 0;   // machine type of the active document
    int MetricUnits = 0;   // 1 when the active document's machine is metric
    int ActivePath = 0;    // pane 0..2 that last had the focus
    int MaxProgramLines = 10000;
    char DecimalSeparator = '.';
    std::string AppFolder;  // the writable program folder, with a trailing separator
    std::string StatusInfo = "Ready";
    int RomVersion = 115;
    int CapsLockAuto = -1;
    int UseCommonFileDialog = 0;
    std::string LoadFileName;
    std::string DefaultFileExt = ".CNC";   // extension the save dialog adds
    std::string DefaultFileSpec = "*.CNC";  // file pattern of the open dialogs
    int TextChanged = 0;
    std::string FolderMachineName;
    std::string CutOffZ;  // Z of the cut-off tool in CNC form; empty until chosen
    MachineSettings CurrentMachineSettings = DefaultMachineSettings();
    EditorSlots Slots;
};

Globals& globals();
// Back to the values of a fresh start (tests).
void ResetGlobals();

}  // namespace lathpad
