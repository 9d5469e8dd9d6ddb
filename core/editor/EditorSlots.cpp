#include "editor/EditorSlots.h"

#include <algorithm>

namespace lathpad {

EditorSlots::EditorSlots() : used_{false, false} {}  // slot 1 waits for the first document

bool EditorSlots::inUse(int slot) const {
    return slot >= 1 && slot <= count() && used_[static_cast<std::size_t>(slot)];
}

int EditorSlots::allocate(bool firstSlotEmpty) {
    if (count() == 1 && firstSlotEmpty) {
        used_[1] = true;
        return 1;
    }
    for (int slot = 1; slot <= count(); ++slot) {
        if (!used_[static_cast<std::size_t>(slot)]) {
            used_[static_cast<std::size_t>(slot)] = true;
            return slot;
        }
    }
    used_.push_back(true);
    return count();
}

void EditorSlots::release(int slot) {
    if (slot >= 1 && slot <= count()) used_[static_cast<std::size_t>(slot)] = false;
}

bool EditorSlots::anyInUse() const {
    return std::find(used_.begin() + 1, used_.end(), true) != used_.end();
}

}  // namespace lathpad
