#pragma once
// The print settings of the settings store ("Print Options"): read when a listing is
// printed, written by the printer setup.

#include "base/Settings.h"

namespace lathpad {

PrintOptions LoadPrintOptions(const SettingsStore& store);
// The margin, the text-only mode and its page, and every font and colour key; the
// editor colours kept in the section are written back as they were read.
void SavePrintOptions(SettingsStore& store, const PrintOptions& options);

}  // namespace lathpad
