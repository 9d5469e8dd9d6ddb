#pragma once
// Where the path panes and their labels go in an editor window, by machine type.
// Units are the window's own; the margins (100 at the sides, 100 between panes)
// are given in the same units.

#include <array>
#include <string>

namespace lathpad {

struct PaneGeometry {
    bool visible = false;
    int left = 0;
    int width = 0;
    std::string label;  // caption of the label above the pane
};

struct EditorLayout {
    std::array<PaneGeometry, 3> panes;
    int paneHeight = 0;
};

// `labelBottom` is the label's top plus its height; panes fill the rest of the height.
EditorLayout LayoutPanes(int machineType, int innerWidth, int innerHeight, int labelBottom,
                         int margin = 100);

// Pane `k` shown alone: the other panes hidden, pane k from the left margin across the
// window (still hidden when the normal layout hides it); its label keeps its place.
EditorLayout LayoutPaneAlone(const EditorLayout& normal, int k, int innerWidth, int margin = 100);

}  // namespace lathpad
