#include "print/PrintSettings.h"

#include <cstdio>
#include <string>

namespace lathpad {

namespace {

// A stored number as the settings reader takes it back: 8, 8.25, 16776960.
std::string NumberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

}  // namespace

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
    const FontSettings& f = options.font;
    WriteSetting(store, settings::PrintFontName, f.name);
    WriteSetting(store, settings::PrintFontSize, NumberText(f.size));
    WriteSetting(store, settings::PrintFontBold, std::to_string(f.bold));
    WriteSetting(store, settings::PrintFontItalic, std::to_string(f.italic));
    WriteSetting(store, settings::PrintFontStrikethru, std::to_string(f.strikethru));
    WriteSetting(store, settings::PrintFontUnderline, std::to_string(f.underline));
    WriteSetting(store, settings::PrintForeColor, NumberText(f.foreColor));
    WriteSetting(store, settings::PrintBackColor, NumberText(f.backColor));
    WriteSetting(store, settings::PrintMainBackColor, NumberText(f.mainBackColor));
}

}  // namespace lathpad
