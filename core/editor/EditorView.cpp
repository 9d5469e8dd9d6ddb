#include "editor/EditorView.h"

namespace lathpad {

namespace {

// Flags are "-1" (on) and "0" (off); anything else that is not "0" counts as on, as
// a hand-edited value most likely meant it.
bool ReadFlag(const SettingsStore& store, const SettingKey& key) {
    return ReadSetting(store, key) != "0";
}

}  // namespace

EditorViewOptions ReadEditorViewOptions(const SettingsStore& store) {
    return {ReadFlag(store, settings::CodeColouring), ReadFlag(store, settings::LineNumbers)};
}

void WriteEditorViewOptions(SettingsStore& store, const EditorViewOptions& options) {
    WriteSetting(store, settings::CodeColouring, options.colouring ? "-1" : "0");
    WriteSetting(store, settings::LineNumbers, options.lineNumbers ? "-1" : "0");
}

}  // namespace lathpad
