#include "editor/EditorSlots.h"

namespace lathpad {

EditorSlots::EditorSlots()
    : states_(2), settings_(2, DefaultMachineSettings()) {
    states_[1].free = false;  // start-up opens editor 1
}

int EditorSlots::allocate(bool firstSlotEmpty) {
    if (count() == 1 && firstSlotEmpty) {
        states_[1] = {false, false};
        return 1;
    }
    for (int slot = 1; slot <= count(); ++slot) {
        if (states_[static_cast<std::size_t>(slot)].free) {
            states_[static_cast<std::size_t>(slot)] = {false, false};
            return slot;
        }
    }
    states_.push_back({false, false});
    settings_.push_back(settings_.back());
    return count();
}

void EditorSlots::release(int slot) {
    if (slot >= 1 && slot <= count()) states_[static_cast<std::size_t>(slot)].free = true;
}

bool EditorSlots::anyInUse() const {
    for (int slot = 1; slot <= count(); ++slot) {
        if (!states_[static_cast<std::size_t>(slot)].free) return true;
    }
    return false;
}

}  // namespace lathpad
