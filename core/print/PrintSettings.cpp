#include "print/PrintSettings.h"

#include <string>

namespace lathpad {

PrintOptions LoadPrintOptions(const SettingsStore& store) {
    // A stored value that is no number keeps the first-start value.
    AppSettings values;
    values.print.font.size = 8;
    values.print.widthInChar = 80;
    values.print.heightInLines = 58;
    LoadSettings(store, values);
    return values.print;
}

void SavePrintOptions(SettingsStore& store, const PrintOptions& options) {
    WriteSetting(store, settings::SendTextOnly, std::to_string(options.sendTextOnly));
    WriteSetting(store, settings::LeftMargin, std::to_string(options.leftMargin));
    WriteSetting(store, settings::WidthInChar, std::to_string(options.widthInChar));
    WriteSetting(store, settings::HeightInLines, std::to_string(options.heightInLines));
    SavePrintFont(store, options.font);
}

}  // namespace lathpad
