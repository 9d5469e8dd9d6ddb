#pragma once
// How a program text is divided into the panes of its tool paths ($1, $2, $3) and
// joined back. A path begins at a line that starts with "$2" or "$3"; for machine
// types whose paths are divided by program headers (type 10) the second path begins at
// the second program header (a line starting "O").

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace lathpad {

using Panes = std::array<std::string, 3>;

// The panes concatenated with nothing between: the program file's text.
std::string JoinPaths(const Panes& panes);

// Distributes a text over the panes by machine type. nullopt means "leave the panes
// as they are": an empty text, or a three-path text whose "$3" comes before "$2".
std::optional<Panes> SplitPaths(std::string_view text, int machineType);

// A received program divided for the editor. Nothing received is ever dropped: what
// the machine type's rules cannot divide is divided as far as they allow, and `note`
// says what was odd (empty when nothing was).
struct ReceivedSplit {
    Panes panes;
    std::string note;
};
ReceivedSplit SplitReceivedText(std::string_view text, int machineType);

// The loader's split of a whole file: markers are "$2" and "$3" lines that end right
// after the marker (followed by CR LF), then merged by the machine type's path group.
// Machine type 10 is split by counting program headers instead.
Panes SplitLoadedText(std::string_view text, int machineType);
// Parts of a three-way split put into the panes the machine type has: a two-path
// machine gets the third part behind the second, a single-path machine all in one.
void MergeByPathGroup(Panes& parts, int machineType);

// Pane 2 of the machine types with an automatic second path is generated from pane 1:
// the "$2" line and the synchronising codes of pane 1. `pane1` gets its missing final
// CR LF.
std::string AutoSecondPath(std::string& pane1, int maxLines);

}  // namespace lathpad
