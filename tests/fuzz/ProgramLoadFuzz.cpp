// A program file's text as the editor loads it into path panes for every machine
// type, re-splits an edited text, and joins and terminates the panes to save them.

#include "FuzzSupport.h"
#include "editor/ProgramFile.h"
#include "machine/PathPanes.h"

using namespace lathpad;
using namespace lathpad::fuzz;

namespace {

void CheckSaveForm(Panes panes) {
    TerminatePanes(panes);
    for (const std::string& pane : panes) {
        Require(pane.empty() || pane == "%" || pane.ends_with("\r\n"),
                "a terminated pane ends with CR LF");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = AsText(data, size);
    for (int type = FirstTriedMachineType; type <= LastTriedMachineType; ++type) {
        Panes loaded = SplitLoadedText(text, type);
        // Machines whose paths start at program headers get every line stored with
        // CR LF; all others keep the text as read.
        if (!TraitsOf(type).pathsByProgramHeader)
            Require(JoinPaths(loaded) == text, "the loaded panes hold the whole text");
        CheckSaveForm(loaded);
        if (TraitsOf(type).autoSecondPath) {
            Require(AutoSecondPath(loaded[0], 1000).starts_with("$2\r\n"),
                    "a generated second path starts with its marker");
        }

        if (std::optional<Panes> split = SplitPaths(text, type)) {
            Require(PathGroupOf(type) == PathGroup::None || JoinPaths(*split) == text,
                    "the re-split panes hold the whole text");
            CheckSaveForm(*split);
        }
    }
    return 0;
}
