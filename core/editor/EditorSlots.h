#pragma once
// The table of open documents. Slot numbers start at 1; the machine settings table
// also has index 0, the default (later: last loaded) record. The tables grow and
// never shrink while the program runs.

#include <vector>

#include "comm/MachineParams.h"

namespace lathpad {

struct SlotState {
    bool free = true;
    bool modified = false;
};

class EditorSlots {
public:
    EditorSlots();

    int count() const { return static_cast<int>(states_.size()) - 1; }
    SlotState& state(int slot) { return states_.at(static_cast<std::size_t>(slot)); }
    const SlotState& state(int slot) const { return states_.at(static_cast<std::size_t>(slot)); }
    MachineSettings& settings(int slot) { return settings_.at(static_cast<std::size_t>(slot)); }

    // Takes a slot for a new document. The only slot is reused when its document is
    // empty (`firstSlotEmpty`); else the first free slot; else a new one.
    int allocate(bool firstSlotEmpty);
    void release(int slot);
    bool anyInUse() const;

private:
    std::vector<SlotState> states_;          // index 0 unused
    std::vector<MachineSettings> settings_;  // index 0 is the default record
};

}  // namespace lathpad
