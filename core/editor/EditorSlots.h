#pragma once
// The slot numbers of open documents, starting at 1. An untitled document is named
// after its slot ("Program2.CNC"). The table grows and never shrinks while the program
// runs.

#include <vector>

namespace lathpad {

class EditorSlots {
  public:
    EditorSlots();

    int count() const { return static_cast<int>(used_.size()) - 1; }
    bool inUse(int slot) const;

    // Takes a slot for a new document. The only slot is reused when its document is
    // empty (`firstSlotEmpty`); else the first free slot; else a new one.
    int allocate(bool firstSlotEmpty);
    void release(int slot);
    bool anyInUse() const;

  private:
    std::vector<bool> used_;  // index 0 unused
};

}  // namespace lathpad
