#include "editor/PaneLayout.h"

#include <algorithm>

#include "machine/MachineTypes.h"

namespace lathpad {

EditorLayout LayoutPanes(int machineType, int innerWidth, int innerHeight, int labelBottom,
                         int margin) {
    EditorLayout layout;
    layout.paneHeight = std::max(0, innerHeight - labelBottom);
    for (int i = 0; i < 3; ++i) layout.panes[i].label = "Line $" + std::to_string(i + 1);

    auto place = [&](int pane, int left, int width) {
        layout.panes[pane].left = left;
        layout.panes[pane].width = std::max(0, width);
        layout.panes[pane].visible = true;
    };
    const MachineTraits& traits = TraitsOf(machineType);
    const PathGroup group = traits.paths;
    if (group == PathGroup::Three && !traits.showsPathsOneAndThree) {
        int w = (innerWidth - 4 * margin) / 3;
        place(0, margin, w);
        place(1, w + 2 * margin, w);
        place(2, 2 * w + 3 * margin, w);
    } else if (group == PathGroup::Two || traits.showsPathsOneAndThree) {
        int w = (innerWidth - 3 * margin) / 2;
        int second = traits.showsPathsOneAndThree ? 2 : 1;
        int hidden = traits.showsPathsOneAndThree ? 1 : 2;
        place(0, margin, w);
        place(second, w + 2 * margin, w);
        layout.panes[hidden].left = w + 2 * margin;
        layout.panes[hidden].width = std::max(0, w);
        layout.panes[hidden].label.clear();
    } else if (group == PathGroup::Single) {
        place(0, margin, innerWidth - 2 * margin);
        layout.panes[0].label = "Single Program";
        layout.panes[1].label.clear();
        layout.panes[2].label.clear();
    }
    return layout;
}

EditorLayout LayoutPaneAlone(const EditorLayout& normal, int k, int innerWidth, int margin) {
    EditorLayout layout = normal;
    // Only the other panes are hidden: a pane the machine type does not show stays hidden.
    for (int i = 0; i < 3; ++i) layout.panes[i].visible = (i == k) && normal.panes[i].visible;
    layout.panes[k].left = margin;
    layout.panes[k].width = std::max(0, innerWidth - 2 * margin);
    return layout;
}

}  // namespace lathpad
