#pragma once
// The machine types 1..34 and the rules each type's programs follow, in one table:
// the name shown for the type, how many tool paths its programs have and how they are
// divided, the transfer sequences its control expects, and which of the program's
// windows apply to it.

#include <string_view>

namespace lathpad {

inline constexpr int MachineTypeCount = 34;
inline constexpr int OtherMachineType = 8;  // the user-described machine

enum class PathGroup { None, Single, Two, Three };

struct MachineSequences {
    std::string_view StartSeq;
    std::string_view EolSeq;
};

struct MachineTraits {
    std::string_view name;  // empty for a number that is no machine type
    PathGroup paths = PathGroup::None;
    MachineSequences sequences;
    // The second path starts at the second program header ("O") instead of "$2", and
    // a transfer holds the two programs apart.
    bool pathsByProgramHeader = false;
    // Path 2 is made from the synchronising codes of path 1.
    bool autoSecondPath = false;
    // A three-path machine whose editor shows paths 1 and 3 side by side.
    bool showsPathsOneAndThree = false;
    bool dataPage = false;        // programs carry a machining data page
    bool simulationData = false;  // path 3 holds the simulation tool table
};

// True for machine types 1..34.
bool IsMachineType(int machineType);
// The traits of a machine type; a number outside 1..34 gets empty traits.
const MachineTraits& TraitsOf(int machineType);

// Display name of machine types 1..34; empty for any other number.
inline std::string_view MachineTypeName(int machineType) { return TraitsOf(machineType).name; }
// How many path panes a machine type's programs have.
inline PathGroup PathGroupOf(int machineType) { return TraitsOf(machineType).paths; }
// Start and end-of-line sequences of every machine type but 8.
inline MachineSequences SequencesFor(int machineType) { return TraitsOf(machineType).sequences; }

}  // namespace lathpad
