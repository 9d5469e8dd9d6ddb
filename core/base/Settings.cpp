#include "base/Settings.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <vector>

#include "base/Numbers.h"
#include "base/Text.h"

namespace lathpad {

std::string ReadSetting(const SettingsStore& store, const SettingKey& key) {
    return store.read(key.section, key.key, key.defaultValue);
}

void WriteSetting(SettingsStore& store, const SettingKey& key, std::string_view value) {
    store.write(key.section, key.key, value);
}

namespace settings {

namespace {
// Keys built from a prefix and a number must outlive the SettingKey views.
std::string_view Intern(std::string text) {
    static std::vector<std::unique_ptr<std::string>> pool;
    for (const auto& s : pool) {
        if (*s == text) return *s;
    }
    pool.push_back(std::make_unique<std::string>(std::move(text)));
    return *pool.back();
}
}  // namespace

SettingKey RecentFile(int n) {
    return {RecentSection, Intern(std::string(RecentFilePrefix) + std::to_string(n)), ""};
}

SettingKey SwCodesPort(int port) {
    return {CommSection, Intern(std::string(SwCodesPortPrefix) + std::to_string(port)), ""};
}

std::string PortDeviceDefault(int port) { return "/dev/ttyS" + std::to_string(port - 1); }

}  // namespace settings

bool IsNumericText(std::string_view text) {
    std::string t = TrimBlanks(text);
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(t[i])))
            digits = true;
        else if (t[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

WindowPlace ParseWindowPlace(std::string_view text, WindowPlace place) {
    std::vector<std::string> fields = SplitFields(text, ",");
    double* coordinates[] = {&place.left, &place.top, &place.height, &place.width};
    for (std::size_t i = 0; i < 4 && i < fields.size(); ++i)
        *coordinates[i] = LeadingValue(fields[i]);
    return place;
}

namespace {

std::string NumberText(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return buf;
}

template <typename T>
void ReadNumberInto(const SettingsStore& store, const SettingKey& key, T& target) {
    std::string text = ReadSetting(store, key);
    if (IsNumericText(text)) target = static_cast<T>(LeadingValue(text));
}

struct FontKeys {
    const SettingKey& name;
    const SettingKey& size;
    const SettingKey& bold;
    const SettingKey& italic;
    const SettingKey& strikethru;
    const SettingKey& underline;
    const SettingKey& foreColor;
    const SettingKey& backColor;
    const SettingKey& mainBackColor;
};

const FontKeys kEditorFontKeys{
    settings::FontName,   settings::FontSize,       settings::FontBold,
    settings::FontItalic, settings::FontStrikethru, settings::FontUnderline,
    settings::ForeColor,  settings::BackColor,      settings::MainBackColor};
const FontKeys kPrintFontKeys{
    settings::PrintFontName,   settings::PrintFontSize,       settings::PrintFontBold,
    settings::PrintFontItalic, settings::PrintFontStrikethru, settings::PrintFontUnderline,
    settings::PrintForeColor,  settings::PrintBackColor,      settings::PrintMainBackColor};

void LoadFont(const SettingsStore& store, const FontKeys& keys, FontSettings& font) {
    font.name = ReadSetting(store, keys.name);
    ReadNumberInto(store, keys.size, font.size);
    ReadNumberInto(store, keys.bold, font.bold);
    ReadNumberInto(store, keys.italic, font.italic);
    ReadNumberInto(store, keys.strikethru, font.strikethru);
    ReadNumberInto(store, keys.underline, font.underline);
    ReadNumberInto(store, keys.foreColor, font.foreColor);
    ReadNumberInto(store, keys.backColor, font.backColor);
    ReadNumberInto(store, keys.mainBackColor, font.mainBackColor);
}

void SaveFont(SettingsStore& store, const FontKeys& keys, const FontSettings& font) {
    WriteSetting(store, keys.name, font.name);
    // A float's own digits: 10.2, not the 10.1999998092651 of its double.
    char size[16];
    std::snprintf(size, sizeof size, "%.7g", static_cast<double>(font.size));
    WriteSetting(store, keys.size, size);
    WriteSetting(store, keys.bold, std::to_string(font.bold));
    WriteSetting(store, keys.italic, std::to_string(font.italic));
    WriteSetting(store, keys.strikethru, std::to_string(font.strikethru));
    WriteSetting(store, keys.underline, std::to_string(font.underline));
    WriteSetting(store, keys.foreColor, NumberText(font.foreColor));
    WriteSetting(store, keys.backColor, NumberText(font.backColor));
    WriteSetting(store, keys.mainBackColor, NumberText(font.mainBackColor));
}

}  // namespace

std::string FormatWindowPlace(const WindowPlace& place) {
    return NumberText(place.left) + "," + NumberText(place.top) + "," + NumberText(place.height) +
           "," + NumberText(place.width);
}

void LoadSettings(const SettingsStore& store, AppSettings& values) {
    values.mainPlace = ParseWindowPlace(ReadSetting(store, settings::Position), values.mainPlace);
    ReadNumberInto(store, settings::MDIWindowState, values.mainWindowState);
    ReadNumberInto(store, settings::ChildWindowState, values.editorWindowState);
    LoadFont(store, kEditorFontKeys, values.editorFont);
    values.defaultFileExt = ReadSetting(store, settings::DefaultFileExt);
    values.defaultFileSpec = ReadSetting(store, settings::DefaultFileSpec);
    LoadFont(store, kPrintFontKeys, values.print.font);
    ReadNumberInto(store, settings::SendTextOnly, values.print.sendTextOnly);
    ReadNumberInto(store, settings::LeftMargin, values.print.leftMargin);
    ReadNumberInto(store, settings::WidthInChar, values.print.widthInChar);
    ReadNumberInto(store, settings::HeightInLines, values.print.heightInLines);
}

void SaveSettings(SettingsStore& store, const AppSettings& values, bool mainIsNormal) {
    if (mainIsNormal) WriteSetting(store, settings::Position, FormatWindowPlace(values.mainPlace));
    WriteSetting(store, settings::MDIWindowState, std::to_string(values.mainWindowState));
    WriteSetting(store, settings::ChildWindowState, std::to_string(values.editorWindowState));
    SaveFont(store, kEditorFontKeys, values.editorFont);
}

void SavePrintFont(SettingsStore& store, const FontSettings& font) {
    SaveFont(store, kPrintFontKeys, font);
}

}  // namespace lathpad
