#pragma once
// What the mill flats code needs to know of each machine type: which options its
// window shows, how its live tool spindle is started and stopped, how the main
// spindle indexes, which axis crosses the flat and how far the tool holder's
// offsets shift the coordinates.

#include <string>
#include <vector>

namespace lathpad {

// The choices of the mill flats window that change the code.
struct MillSetup {
    int side = 0;    // 0 guide bush side, 1 sub spindle side
    int turret = 0;  // 0 turret #1 (or gang #1 Y-axis), 1 turret #2
    int holder = 0;  // 0 fixed holder (or indexing), 1 adjustable (or C-axis), 2 use Y
};

// Which option frames and choices the window shows on a machine type.
struct MillLayout {
    bool holderShown = false;
    bool holderIsIndexType = false;  // captioned "Type of index"
    std::string holderCaption0, holderCaption1;
    bool holderChoice1Shown = true;
    bool locationShown = false;
    bool gangLocation = false;  // location choice 0 is "Gang #1 Y-axis"
    bool sideShown = true;
    bool macroShown = true;
};
MillLayout MillLayoutFor(int machineType);

struct MillMachine {
    char axis = 0;         // 'X' or 'Y'; 0 when the machine type has no milling axis
    bool doubled = false;  // the axis is programmed in diameter
    double u = 0;          // holder offsets in inches; 0 when none
    double w = 0;
    std::vector<std::string> opening;
    bool spindleOnOwnLine = false;  // the spindle words follow the opening on a line of their own
    std::string indexWord;
    std::string speedWord;
    int spindle = 0;
    std::vector<std::string> closing;
    // Index angles must be multiples of this many degrees; 0 when any angle will do.
    int indexStep = 0;
};
MillMachine MillMachineFor(int machineType, const MillSetup& setup);

}  // namespace lathpad
