#pragma once
// A new program for a machine folder: an optional template, the machining data page,
// the cut-off tool position and the starting codes of the machine type.

#include <optional>
#include <string>

#include "datapage/DataPage.h"
#include "machine/PathPanes.h"

namespace lathpad {

class Ui;

// Templates of 256001 bytes or more are not loaded.
inline constexpr std::size_t TemplateSizeLimit = 256001;

// Reads a template into panes by the machine type's path group; nullopt after an
// error (reported) or when the template holds nothing.
std::optional<Panes> LoadTemplate(const std::string& path, int machineType, Ui& ui);

// Writes the starting codes of the machine type into the panes of a new document
// (some panes are replaced, some get the codes in front of what the data page left).
// `cutOffZ` is the cut-off tool's Z text, `dataPageCutOffValue` the data page field
// handed on by the dialog.
void WriteStartingCode(Panes& panes, int machineType, bool metric, const std::string& cutOffZ,
                       const std::string& dataPageCutOffValue);

// The windows a new program passes through; the GUI shows them, tests and the
// command-line tool answer them.
class NewProgramSteps {
  public:
    virtual ~NewProgramSteps() = default;
    // The template window; the template's full path, or empty for none.
    virtual std::string chooseTemplate() = 0;
    // The data page dialog on the new document's panes; leaves Cancelled and
    // CutOffValue in the shared data page values.
    virtual void editDataPage(Panes& panes) = 0;
    // The cut-off tool window; its CutOffZ when accepted.
    virtual std::optional<std::string> chooseCutOffTool() = 0;
};

// What a new program takes from the programs made before it: the data page values the
// dialog shares, and the cut-off tool position last chosen.
struct NewProgramMemory {
    DataPageShared& dataPage;
    std::string& cutOffZ;
};

// Fills a new, empty document of the machine type: template, data page, cut-off tool
// and starting code, each step as far as the machine type and the user's answers go.
void FillNewProgram(Panes& panes, int machineType, bool metric, NewProgramSteps& steps,
                    NewProgramMemory memory, Ui& ui);

}  // namespace lathpad
