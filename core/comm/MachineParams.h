#pragma once
// Machine types, the parameters of one machine folder (LATHPAD.PRM) and the ASCII
// code list notation in which transfer sequences are written ("18-37-13-10").

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lathpad {

class Ui;

inline constexpr int MachineTypeCount = 34;
inline constexpr int OtherMachineType = 8;  // the user-described machine
inline constexpr const char* ParameterFileName = "LATHPAD.PRM";

// Display name of machine types 1..34; empty for any other number.
std::string_view MachineTypeName(int machineType);

enum class PathGroup { None, Single, Two, Three };
// How many path panes a machine type's programs have.
PathGroup PathGroupOf(int machineType);

struct MachineSettings {
    std::int16_t MachType = 0;
    std::int16_t BaudIndex = 0;
    std::int16_t DataBitsIndex = 0;
    std::int16_t StopBitsIndex = 0;
    std::int16_t Handshake = 0;
    std::int16_t ParityIndex = 0;
    std::int16_t Metric = 0;
    std::string StartSeq;
    std::string StartChar;
    std::string EndChar;
    std::string EolSeq;
    std::int32_t Dwell = 0;
    std::int16_t CommPort = 0;
    std::string MachName;

    bool operator==(const MachineSettings&) const = default;
};

// The record every editor slot starts with: machine type 8 ("Other"), 4800 baud,
// 7 data bits, 2 stop bits, Xon/Xoff, even parity, inch, COM1.
MachineSettings DefaultMachineSettings();

// Line speed of a baud choice: 150 * 2^index.
long BaudRate(int baudIndex);

struct MachineSequences {
    std::string_view StartSeq;
    std::string_view EolSeq;
};
// Start and end-of-line sequences of every machine type but 8.
MachineSequences SequencesFor(int machineType);

// Name, start and end characters and sequences from the machine-type tables; type 8
// keeps its own.
void ApplyMachineTypeTables(MachineSettings& settings);

// Characters of an ASCII code list: two-digit decimal codes at every third position.
std::string DecodeCodeList(std::string_view codes);

struct PrmReadResult {
    MachineSettings settings;  // numbers not read are 0, texts not read empty
    bool complete = false;     // every field the machine type needs was read
    bool typeRead = false;     // the machine type and units fields were read
};
// Reads the text of a LATHPAD.PRM file; machine types other than 8 take their name and
// sequences from the machine-type tables.
PrmReadResult ParsePrmText(std::string_view text);
// The text of a LATHPAD.PRM file for these settings (second line only for type 8).
std::string FormatPrmText(const MachineSettings& settings);

inline constexpr const char* PrmNotCorrectMessage =
    "The file 'LATHPAD.PRM' is not correct. Please choose 'Param' from the menu. Correct and "
    "Save the parameters.";
inline constexpr const char* NoMachineName = "None Specified";

// Loads the parameters of the folder of `path` (a file or folder path) into
// CurrentMachineSettings, MachineType and MetricUnits, makes the folder the working
// folder and returns it with a trailing separator. A folder without a parameter file
// gets `fallback` (editor slot 0) with machine type 8.
std::string LoadFolderParameters(const std::string& path, const MachineSettings& fallback, Ui& ui);

// The folder part of a path, with a trailing separator; the working folder when the
// path has no folder part.
std::string FolderOfPath(std::string_view path);

// Sets FolderMachineName to the machine name of the folder's parameter file, or
// "None Specified" when it has none.
void ReadFolderMachineName(const std::string& folder, Ui& ui);

}  // namespace lathpad
