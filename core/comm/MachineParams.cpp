#include "comm/MachineParams.h"

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <system_error>
#include <limits>
#include <vector>

#include "app/DataFields.h"
#include "app/FileIO.h"
#include "app/Globals.h"
#include "app/Helpers.h"
#include "app/Ui.h"

namespace lathpad {

namespace {

constexpr std::array<std::string_view, MachineTypeCount> kMachineTypeNames = {
    "QX-01 Mitsubishi", "QX-02 Mitsubishi", "QX-03 Mitsubishi", "QX-04 Mitsubishi",
    "QX-05 Mitsubishi", "QX-06 Yasnac",     "Fanuc",            "Other",
    "QX-09 Mitsubishi", "QX-10 Fanuc",      "QX-11 Fanuc",      "QX-12 Mitsubishi",
    "QX-13 Mitsubishi", "QX-14 Fanuc",      "QX-15 Fanuc",      "QX-16 Fanuc",
    "QX-17 Mitsubishi", "QX-18 Mitsubishi", "QX-19 Mitsubishi", "QX-20 Fanuc",
    "QX-21 Mitsubishi", "QX-22 Fanuc",      "QX-23 Fanuc",      "QX-24 Mitsubishi",
    "QX-25 Mitsubishi", "QX-26 Mitsubishi", "QX-27 Mitsubishi", "QX-28 Mitsubishi",
    "QX-29 Fanuc",      "QX-30 Fanuc",      "QX-31 Fanuc",      "QX-32 Fanuc",
    "QX-33 Fanuc",      "QX-34 Mitsubishi"};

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
    if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max()) return false;
    out = static_cast<Int>(value);
    return true;
}

}  // namespace

void ApplyMachineTypeTables(MachineSettings& s) {
    if (s.MachType == OtherMachineType) return;
    s.MachName = std::string(MachineTypeName(s.MachType));
    s.StartChar = "37";
    s.EndChar = "37";
    MachineSequences seq = SequencesFor(s.MachType);
    s.StartSeq = std::string(seq.StartSeq);
    s.EolSeq = std::string(seq.EolSeq);
}

std::string_view MachineTypeName(int machineType) {
    if (machineType < 1 || machineType > MachineTypeCount) return {};
    return kMachineTypeNames[static_cast<std::size_t>(machineType - 1)];
}

PathGroup PathGroupOf(int machineType) {
    switch (machineType) {
        case 1: case 2: case 3: case 4: case 9: case 15: case 17: case 18: case 21:
        case 24: case 25: case 26: case 27:
            return PathGroup::Three;
        case 5: case 10: case 12: case 13: case 19: case 23: case 28: case 29:
        case 31: case 32: case 33: case 34:
            return PathGroup::Two;
        case 6: case 7: case 8: case 11: case 14: case 16: case 20: case 22: case 30:
            return PathGroup::Single;
        default:
            return PathGroup::None;
    }
}

MachineSettings DefaultMachineSettings() {
    MachineSettings s;
    s.MachType = 8;
    s.BaudIndex = 5;
    s.DataBitsIndex = 2;
    s.StopBitsIndex = 2;
    s.Handshake = 1;
    s.ParityIndex = 1;
    s.Metric = 0;
    s.StartSeq = "18-37-13-10";
    s.StartChar = "37";
    s.EndChar = "37";
    s.EolSeq = "13-10";
    s.Dwell = 0;
    s.CommPort = 1;
    s.MachName = std::string(MachineTypeName(8));
    return s;
}

long BaudRate(int baudIndex) {
    if (baudIndex < 0 || baudIndex > 20) return 0;
    return 150L << baudIndex;
}

MachineSequences SequencesFor(int machineType) {
    switch (machineType) {
        case 6: return {"18-37", "10"};
        case 7: case 10: return {"18-37-32-10-13-13", "10-13-13"};
        case 11: case 14: case 15: case 16: case 20: case 22: case 23: case 29:
        case 31: case 32: case 33:
            return {"18-37-10", "10"};
        default: return {"18-37-32-13-10", "13-10"};
    }
}

std::string DecodeCodeList(std::string_view codes) {
    std::string chars;
    for (std::size_t pos = 0; pos < codes.size(); pos += 3) {
        double code = LeadingValue(codes.substr(pos, 2));
        // A damaged code ("-9") names no character; nothing is sent for it.
        if (code < 0) continue;
        chars += static_cast<char>(static_cast<unsigned char>(static_cast<int>(code)));
    }
    return chars;
}

PrmReadResult ParsePrmText(std::string_view text) {
    PrmReadResult result;
    MachineSettings& s = result.settings;
    std::vector<std::string> fields = ReadDataFields(text);
    std::int16_t* numbers[] = {&s.CommPort,      &s.BaudIndex, &s.ParityIndex, &s.DataBitsIndex,
                               &s.StopBitsIndex, &s.Handshake, &s.MachType,    &s.Metric};
    std::size_t next = 0;
    bool ok = true;
    for (std::int16_t* field : numbers) {
        if (next >= fields.size() || !ParseInteger(fields[next], *field)) {
            ok = false;
            *field = 0;
            break;
        }
        ++next;
    }
    result.typeRead = ok;
    if (ok && (next >= fields.size() || !ParseInteger(fields[next++], s.Dwell))) {
        ok = false;
        s.Dwell = 0;
    }
    if (ok && s.MachType == OtherMachineType) {
        std::string* texts[] = {&s.MachName, &s.StartSeq, &s.StartChar, &s.EndChar, &s.EolSeq};
        for (std::string* field : texts) {
            if (next >= fields.size()) {
                ok = false;
                break;
            }
            *field = fields[next++];
        }
    }
    result.complete = ok;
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

std::string LoadFolderParameters(const std::string& path, const MachineSettings& fallback, Ui& ui) {
    Globals& g = globals();
    std::string folder = FolderOfPath(path);
    std::error_code ec;
    std::filesystem::current_path(NormalizeFolderPath(folder).bare, ec);

    ReadFileResult file = ReadWholeFile(FindFileNoCase(folder, ParameterFileName), kPrmReadLimit);
    if (file.status == ReadFileResult::Status::NotFound) {
        g.CurrentMachineSettings = fallback;
        g.CurrentMachineSettings.MachType = OtherMachineType;
        g.MachineType = OtherMachineType;
        return folder;
    }

    PrmReadResult read;
    if (file.status == ReadFileResult::Status::Ok) read = ParsePrmText(file.bytes);
    if (read.typeRead) {
        g.MachineType = read.settings.MachType;
        g.MetricUnits = read.settings.Metric;
    }
    if (!read.complete) ShowNotCorrect(ui);

    MachineSettings settings = read.settings;
    settings.MachType = static_cast<std::int16_t>(g.MachineType);
    settings.Metric = static_cast<std::int16_t>(g.MetricUnits);
    ApplyMachineTypeTables(settings);
    g.CurrentMachineSettings = settings;
    return folder;
}

void ReadFolderMachineName(const std::string& folder, Ui& ui) {
    Globals& g = globals();
    std::string dir = NormalizeFolderPath(folder).folder;
    std::string file = FindFileNoCase(dir, ParameterFileName);
    if (!FileExists(file)) {
        g.FolderMachineName = NoMachineName;
        return;
    }
    ReadFileResult read = ReadWholeFile(file, kPrmReadLimit);
    PrmReadResult prm;
    if (read.status == ReadFileResult::Status::Ok) prm = ParsePrmText(read.bytes);
    if (prm.typeRead) g.MachineType = prm.settings.MachType;
    if (!prm.complete) {
        ShowNotCorrect(ui);
        return;
    }
    g.FolderMachineName = prm.settings.MachName;
}

}  // namespace lathpad
