#pragma once
// How the editor shows program text, as the user chose it in the Options menu: the
// colouring of the code and the line-number gutter of the panes. Both are kept in the
// settings store at once when changed.

#include "base/Settings.h"

namespace lathpad {

struct EditorViewOptions {
    bool colouring = true;
    bool lineNumbers = true;
    bool operator==(const EditorViewOptions&) const = default;
};

namespace settings {
inline constexpr SettingKey CodeColouring{MainSection, "CodeColouring", "-1"};
inline constexpr SettingKey LineNumbers{MainSection, "LineNumbers", "-1"};
}  // namespace settings

EditorViewOptions ReadEditorViewOptions(const SettingsStore& store);
void WriteEditorViewOptions(SettingsStore& store, const EditorViewOptions& options);

}  // namespace lathpad
