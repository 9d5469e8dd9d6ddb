#include "machine/FolderParameters.h"

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "base/DataFields.h"
#include "base/FileIO.h"
#include "base/Numbers.h"
#include "base/Paths.h"
#include "base/Ui.h"
#include "machine/MachineTypes.h"

namespace lathpad {

namespace {

// A parameter file is a few dozen bytes; anything beyond this is not one.
constexpr std::size_t kPrmReadLimit = 64 * 1024;

template <typename Int>
bool ParseInteger(const std::string& field, Int& out) {
    const char* begin = field.data();
    const char* end = begin + field.size();
    if (begin != end && *begin == '+') ++begin;
    long long value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end) return false;
    if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max())
        return false;
    out = static_cast<Int>(value);
    return true;
}

}  // namespace

PrmReadResult ParsePrmText(std::string_view text) {
    PrmReadResult result;
    MachineSettings& s = result.settings;
    const std::vector<std::string> fields = ReadDataFields(text);
    std::size_t next = 0;
    // Reads the next field as a number; a field not read leaves 0.
    auto number = [&](auto& field) {
        if (next < fields.size() && ParseInteger(fields[next], field)) {
            ++next;
            return true;
        }
        field = 0;
        return false;
    };
    const bool line = number(s.CommPort) && number(s.BaudIndex) && number(s.ParityIndex) &&
                      number(s.DataBitsIndex) && number(s.StopBitsIndex) && number(s.Handshake);
    result.typeRead = line && number(s.MachType);
    result.unitsRead = result.typeRead && number(s.Metric);
    bool ok = result.unitsRead && number(s.Dwell);
    if (ok && s.MachType == OtherMachineType) {
        // Line 2: the machine's name and its transfer sequences.
        std::string* texts[] = {&s.MachName, &s.StartSeq, &s.StartChar, &s.EndChar, &s.EolSeq};
        for (std::string* field : texts) {
            if (next >= fields.size()) {
                ok = false;
                break;
            }
            *field = fields[next++];
            result.nameRead = true;
        }
    }
    if (s.MachType != OtherMachineType) result.nameRead = IsMachineType(s.MachType);
    result.complete = ok && IsMachineType(s.MachType);
    ApplyMachineTypeTables(s);
    return result;
}

std::string FormatPrmText(const MachineSettings& s) {
    std::string text = std::to_string(s.CommPort) + "," + std::to_string(s.BaudIndex) + "," +
                       std::to_string(s.ParityIndex) + "," + std::to_string(s.DataBitsIndex) + "," +
                       std::to_string(s.StopBitsIndex) + "," + std::to_string(s.Handshake) + "," +
                       std::to_string(s.MachType) + "," + std::to_string(s.Metric) + "," +
                       std::to_string(s.Dwell) + "\r\n";
    if (s.MachType == OtherMachineType) {
        auto quoted = [](const std::string& t) { return "\"" + t + "\""; };
        text += quoted(s.MachName) + "," + quoted(s.StartSeq) + "," + quoted(s.StartChar) + "," +
                quoted(s.EndChar) + "," + quoted(s.EolSeq) + "\r\n";
    }
    return text;
}

std::string FolderOfPath(std::string_view path) {
    std::size_t cut = path.size();
    while (cut > 0 && !IsPathSeparator(path[cut - 1])) --cut;
    if (cut == 0) {
        std::error_code ec;
        return NormalizeFolderPath(std::filesystem::current_path(ec).string()).folder;
    }
    return NormalizeFolderPath(path.substr(0, cut)).folder;
}

namespace {

void ShowNotCorrect(Ui& ui) { ui.inform(PrmNotCorrectMessage, "ERROR", Icon::Critical); }

}  // namespace

FolderParameters LoadFolderParameters(const std::string& path, const MachineSettings& fallback,
                                      const MachineSettings& current, Ui& ui) {
    FolderParameters result{FolderOfPath(path), fallback};
    ReadFileResult file =
        ReadWholeFile(FindFileNoCase(result.folder, ParameterFileName), kPrmReadLimit);
    if (file.status == ReadFileResult::Status::NotFound) {
        result.settings.MachType = OtherMachineType;
        return result;
    }

    PrmReadResult read;
    if (file.status == ReadFileResult::Status::Ok) read = ParsePrmText(file.bytes);
    if (!read.complete) ShowNotCorrect(ui);
    if (read.typeRead && !IsMachineType(read.settings.MachType)) {
        result.settings = DefaultMachineSettings();
        return result;
    }

    // A file that stops before the machine type or the units keeps the ones in force.
    MachineSettings& settings = result.settings;
    settings = read.settings;
    settings.MachType = read.typeRead ? read.settings.MachType : current.MachType;
    settings.Metric = read.unitsRead ? read.settings.Metric : current.Metric;
    ApplyMachineTypeTables(settings);
    return result;
}

std::optional<std::string> ReadFolderMachineName(const std::string& folder, Ui& ui) {
    std::string dir = NormalizeFolderPath(folder).folder;
    std::string file = FindFileNoCase(dir, ParameterFileName);
    if (!FileExists(file)) return NoMachineName;
    ReadFileResult read = ReadWholeFile(file, kPrmReadLimit);
    PrmReadResult prm;
    if (read.status == ReadFileResult::Status::Ok) prm = ParsePrmText(read.bytes);
    if (!prm.nameRead) {
        ShowNotCorrect(ui);
        return std::nullopt;
    }
    return prm.settings.MachName;
}

}  // namespace lathpad
