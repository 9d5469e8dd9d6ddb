#pragma once
// File "&New": a new program for a chosen machine folder, from a template or with
// the starting codes of the machine type.

#include <QString>
#include <optional>
#include <string>

#include "machine/PathPanes.h"

class QWidget;

namespace lathpad {

struct AppState;

struct NewProgramDocument {
    std::string caption;  // folder + "Program" + slot + ".CNC"
    Panes panes;
};

// Runs the command for editor slot `slot` (already taken by the caller): the folder
// chooser (its folder becomes the working folder), the folder's parameters (they
// become the machine the commands work for), the template window, the data page and
// the cut-off tool window. nullopt when the folder chooser was cancelled (the caller
// gives the slot back).
std::optional<NewProgramDocument> CreateNewProgram(QWidget* parent, int slot, AppState& state);

}  // namespace lathpad
