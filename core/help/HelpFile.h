#pragma once
// The code help files: one plain-text file per machine type in the program folder
// (EDITOR.TXT for the editor's own help). A file holds a caption line, the M codes,
// the G and other codes from the first line beginning with "G", and the tool holder
// shifts from the first line after that containing "TOOL HOLDER SHIFTS".

#include <string>
#include <string_view>

namespace lathpad {

class Ui;

enum class HelpKind { Codes = 0, Editor = 1 };

inline constexpr const char* EditorHelpFileName = "EDITOR.TXT";
inline constexpr const char* NoToolShiftsText = "No tool shifts found in help file!";
inline constexpr const char* HelpMessageTitle = "LATHPAD HELP";

// The code help file of a machine type; for type 8 ("Other") the machine's name
// followed by ".TXT". Empty for a number that is no machine type.
std::string CodeHelpFileName(int machineType, std::string_view machineName);
std::string HelpFileName(HelpKind kind, int machineType, std::string_view machineName);

struct HelpText {
    std::string caption;
    std::string mCodes;  // each section: its lines, each followed by CR LF
    std::string gCodes;
    std::string toolShifts;  // NoToolShiftsText when the file has no such section
};

// Cuts the bytes of a help file into its caption and three sections.
HelpText ParseHelpText(std::string_view bytes);

struct LoadedHelp {
    std::string path;  // the file looked for (its real name when found)
    bool loaded = false;
    HelpText text;  // all empty when the file was missing
};

// Finds and reads the help file in `appFolder` as the help viewer does; a missing or
// unreadable file is reported through `ui` and leaves the texts empty.
LoadedHelp LoadHelpFile(const std::string& appFolder, HelpKind kind, int machineType,
                        std::string_view machineName, Ui& ui);

}  // namespace lathpad
