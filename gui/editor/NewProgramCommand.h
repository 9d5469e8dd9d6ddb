#pragma once
// File "&New": a new program for a chosen machine folder, from a template or with
// the starting codes of the machine type.

#include <QString>
#include <optional>
#include <string>

#include "editor/PathPanes.h"

class QWidget;

namespace lathpad {

struct NewProgramDocument {
    std::string caption;  // folder + "Program" + slot + ".CNC"
    Panes panes;
};

// Runs the command for editor slot `slot` (already taken by the caller): the folder
// chooser, the folder's parameters (machine type and units become the globals), the
// template window, the data page and the cut-off tool window. nullopt when the
// folder chooser was cancelled (the caller gives the slot back).
std::optional<NewProgramDocument> CreateNewProgram(QWidget* parent, int slot);

}  // namespace lathpad
