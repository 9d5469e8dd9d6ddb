#include "help/HelpFile.h"

#include <array>

#include "base/FileIO.h"
#include "base/FileMessages.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "base/Ui.h"
#include "machine/MachineTypes.h"

namespace lathpad {

namespace {

// Help files are a few pages of text; anything larger is not one.
constexpr std::size_t HelpSizeLimit = std::size_t{16} << 20;

// Help file number of machine types 1..34; 0 for the types with a file of their own.
constexpr std::array<int, MachineTypeCount> HelpFileNumbers = {
    1,  2,  2,  3,  4,  5,  0,  0,  1,  6,   // 1..10
    7,  8,  9,  7,  10, 7,  11, 11, 12, 13,  // 11..20
    14, 13, 15, 16, 17, 17, 18, 19, 20, 21,  // 21..30
    22, 23, 24, 25};                         // 31..34

bool IsBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

void AppendLine(std::string& section, std::string_view line) {
    section += line;
    section += CrLf;
}

}  // namespace

std::string CodeHelpFileName(int machineType, std::string_view machineName) {
    if (machineType < 1 || machineType > MachineTypeCount) return {};
    if (machineType == 7) return "FANUC.TXT";
    if (machineType == OtherMachineType) return std::string(machineName) + ".TXT";
    int number = HelpFileNumbers[static_cast<std::size_t>(machineType - 1)];
    return std::string("MGH") + (number < 10 ? "0" : "") + std::to_string(number) + ".TXT";
}

std::string HelpFileName(HelpKind kind, int machineType, std::string_view machineName) {
    return kind == HelpKind::Editor ? EditorHelpFileName
                                    : CodeHelpFileName(machineType, machineName);
}

HelpText ParseHelpText(std::string_view bytes) {
    enum class Section { Caption, MCodes, GCodes, ToolShifts };
    HelpText help;
    Section section = Section::Caption;
    for (std::string_view line : SplitLines(bytes)) {
        switch (section) {
            case Section::Caption:
                if (IsBlankLine(line)) continue;
                help.caption = line;
                section = Section::MCodes;
                continue;
            case Section::MCodes:
                if (line.starts_with('G')) section = Section::GCodes;
                break;
            case Section::GCodes:
                if (line.find("TOOL HOLDER SHIFTS") != std::string_view::npos)
                    section = Section::ToolShifts;
                break;
            case Section::ToolShifts:
                break;
        }
        AppendLine(section == Section::MCodes   ? help.mCodes
                   : section == Section::GCodes ? help.gCodes
                                                : help.toolShifts,
                   line);
    }
    if (help.toolShifts.empty()) help.toolShifts = NoToolShiftsText;
    return help;
}

LoadedHelp LoadHelpFile(const std::string& appFolder, HelpKind kind, int machineType,
                        std::string_view machineName, Ui& ui) {
    LoadedHelp help;
    std::string name = HelpFileName(kind, machineType, machineName);
    std::string folder = NormalizeFolderPath(appFolder).folder;
    // A machine name that holds a path is no file of the program folder.
    bool plainName = !name.empty() && name.find('/') == std::string::npos;
    help.path = plainName ? FindFileNoCase(folder, name) : folder + name;

    ReadFileResult file;
    if (plainName) file = ReadWholeFile(help.path, HelpSizeLimit);
    if (!plainName || file.status == ReadFileResult::Status::NotFound) {
        ui.inform(help.path + " is missing!", HelpMessageTitle, Icon::Critical);
        return help;
    }
    if (file.status != ReadFileResult::Status::Ok) {
        help.text.toolShifts = NoToolShiftsText;
        ui.inform(WithReason("Can't read the data file!", file.reason), ProgramTitle);
        return help;
    }
    help.text = ParseHelpText(file.bytes);
    help.loaded = true;
    return help;
}

}  // namespace lathpad
