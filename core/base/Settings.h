#pragma once
// The per-user settings vocabulary: every section, key and default the program
// reads or writes, and the bulk load and save of the main window's preferences.
// All values are texts; flags are "-1" (on) and "0" (off).

#include <array>
#include <string>
#include <string_view>

namespace lathpad {

// Read, write and delete text values by section and key.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    virtual std::string read(std::string_view section, std::string_view key,
                             std::string_view defaultValue) const = 0;
    virtual void write(std::string_view section, std::string_view key, std::string_view value) = 0;
    virtual void remove(std::string_view section, std::string_view key) = 0;
};

struct SettingKey {
    std::string_view section;
    std::string_view key;
    std::string_view defaultValue;
};

std::string ReadSetting(const SettingsStore& store, const SettingKey& key);
void WriteSetting(SettingsStore& store, const SettingKey& key, std::string_view value);

namespace settings {

inline constexpr std::string_view Application = "LATHPAD";
inline constexpr std::string_view MainSection = "LATHPAD";
inline constexpr std::string_view PrintSection = "Print Options";
inline constexpr std::string_view RecentSection = "Recent Files";
inline constexpr std::string_view CommSection = "Communication";
inline constexpr std::string_view CompareSection = "CompareFile";
inline constexpr std::string_view ConvertSection = "ConvertFile_I-MM";

inline constexpr SettingKey SetupDone{MainSection, "SetupDone", "0"};
inline constexpr SettingKey CapsAuto{MainSection, "CapsAuto", "-1"};
inline constexpr SettingKey FileCDL{MainSection, "FileCDL", "0"};
inline constexpr SettingKey ToolbarText{MainSection, "ToolbarText", "0"};
inline constexpr SettingKey LoadFile{MainSection, "LoadFile", ""};
inline constexpr SettingKey Position{MainSection, "Position", "600,600,5200,8070"};
inline constexpr SettingKey MDIWindowState{MainSection, "MDIWindowState", "0"};
inline constexpr SettingKey ChildWindowState{MainSection, "ChildWindowState", "2"};
inline constexpr SettingKey FontName{MainSection, "FontName", "Arial"};
inline constexpr SettingKey FontSize{MainSection, "FontSize", "12"};
inline constexpr SettingKey FontBold{MainSection, "FontBold", "-1"};
inline constexpr SettingKey FontItalic{MainSection, "FontItalic", "0"};
inline constexpr SettingKey FontStrikethru{MainSection, "FontStrikethru", "0"};
inline constexpr SettingKey FontUnderline{MainSection, "FontUnderline", "0"};
inline constexpr SettingKey ForeColor{MainSection, "ForeColor", "0"};
inline constexpr SettingKey BackColor{MainSection, "BackColor", "16776960"};
inline constexpr SettingKey MainBackColor{MainSection, "MainBackColor", "16777088"};
inline constexpr SettingKey DefaultFileExt{MainSection, "DefaultFileExt", ".CNC"};
inline constexpr SettingKey DefaultFileSpec{MainSection, "DefaultFileSpec", "*.CNC"};

inline constexpr SettingKey PrintFontName{PrintSection, "FontName", "MS Sans Serif"};
inline constexpr SettingKey PrintFontSize{PrintSection, "FontSize", "8"};
inline constexpr SettingKey PrintFontBold{PrintSection, "FontBold", "-1"};
inline constexpr SettingKey PrintFontItalic{PrintSection, "FontItalic", "0"};
inline constexpr SettingKey PrintFontStrikethru{PrintSection, "FontStrikethru", "0"};
inline constexpr SettingKey PrintFontUnderline{PrintSection, "FontUnderline", "0"};
inline constexpr SettingKey PrintForeColor{PrintSection, "ForeColor", "0"};
inline constexpr SettingKey PrintBackColor{PrintSection, "BackColor", "16776960"};
inline constexpr SettingKey PrintMainBackColor{PrintSection, "MainBackColor", "16777088"};
inline constexpr SettingKey SendTextOnly{PrintSection, "SendTextOnly", "0"};
inline constexpr SettingKey LeftMargin{PrintSection, "LeftMargin", "0"};
inline constexpr SettingKey WidthInChar{PrintSection, "WidthInChar", "80"};
inline constexpr SettingKey HeightInLines{PrintSection, "HeightInLines", "58"};
inline constexpr SettingKey PrinterName{PrintSection, "PrinterName", ""};
inline constexpr SettingKey PaperSize{PrintSection, "PaperSize", ""};
inline constexpr SettingKey PaperBin{PrintSection, "PaperBin", ""};
inline constexpr SettingKey Orientation{PrintSection, "Orientation", ""};

// "RecentFile1" ... "RecentFile9" (a tenth is read, never written).
inline constexpr std::string_view RecentFilePrefix = "RecentFile";
SettingKey RecentFile(int n);

inline constexpr SettingKey NumOfPorts{CommSection, "NumOfPorts", "4"};
inline constexpr SettingKey CheckCable{CommSection, "CheckCable", "0"};
inline constexpr SettingKey ViewCommData{CommSection, "ViewCommData", "1"};
inline constexpr SettingKey CheckProStart{CommSection, "CheckProStart", "1"};
// Read as "0" by the communication window and as "16" by the switchbox settings.
inline constexpr SettingKey NoOfSwBoxPortsComm{CommSection, "NoOfSwBoxPorts", "0"};
inline constexpr SettingKey NoOfSwBoxPortsSwitchbox{CommSection, "NoOfSwBoxPorts", "16"};
inline constexpr SettingKey SwBoxBaud{CommSection, "SwBoxBaud", "4800"};
inline constexpr SettingKey SwBoxWLength{CommSection, "SwBoxWLength", "7"};
inline constexpr SettingKey SwBoxSBits{CommSection, "SwBoxSBits", "2"};
inline constexpr SettingKey SwParity{CommSection, "SwParity", "Even"};
inline constexpr SettingKey SwCommPort{CommSection, "SwCommPort", "COM1:"};
inline constexpr SettingKey SwBoxLastPort{CommSection, "SwBoxLastPort", "0"};
inline constexpr std::string_view SwCodesPortPrefix = "SwCodesPort";
SettingKey SwCodesPort(int port);
// Device of serial port number n on this platform ("/dev/ttyS<n-1>" unless set).
inline constexpr std::string_view PortDevicePrefix = "PortDevice";
std::string PortDeviceDefault(int port);

inline constexpr SettingKey CompareFilePosition{CompareSection, "Position", "600,450,6000,8000"};
inline constexpr SettingKey ConvertFilePosition{ConvertSection, "Position", "600,450,6000,8000"};

}  // namespace settings

// A window's place in 1/1440 inch, in the stored order left, top, height, width.
struct WindowPlace {
    double left = 0;
    double top = 0;
    double height = 0;
    double width = 0;
};
// Reads a stored "left,top,height,width"; missing fields keep the values of `place`.
WindowPlace ParseWindowPlace(std::string_view text, WindowPlace place);
std::string FormatWindowPlace(const WindowPlace& place);

enum WindowState { WindowNormal = 0, WindowMinimized = 1, WindowMaximized = 2 };

struct FontSettings {
    std::string name;
    float size = 0;
    int bold = 0;
    int italic = 0;
    int strikethru = 0;
    int underline = 0;
    double foreColor = 0;
    double backColor = 0;
    double mainBackColor = 0;
};

struct PrintOptions {
    FontSettings font;
    int sendTextOnly = 0;
    int leftMargin = 0;
    int widthInChar = 0;
    int heightInLines = 0;
};

// The preferences the main window loads at start-up and saves at exit.
struct AppSettings {
    WindowPlace mainPlace{600, 600, 5200, 8070};
    int mainWindowState = 0;
    int editorWindowState = 0;
    FontSettings editorFont;
    std::string defaultFileExt;
    std::string defaultFileSpec;
    PrintOptions print;
};

// A value that is not a number leaves the field as it was.
void LoadSettings(const SettingsStore& store, AppSettings& values);
// `mainIsNormal`: the position is stored only while the main window is in normal state.
void SaveSettings(SettingsStore& store, const AppSettings& values, bool mainIsNormal);
// The print font, kept in the print section as the editor font is in the main one.
void SavePrintFont(SettingsStore& store, const FontSettings& font);

// Whether a text is a number for the settings reader (optional sign, digits, one point).
bool IsNumericText(std::string_view text);

}  // namespace lathpad
