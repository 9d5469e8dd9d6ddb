#include "generators/GeneratorCommon.h"

#include "base/DataFields.h"
#include "base/FileMessages.h"
#include "base/Paths.h"

namespace lathpad {

namespace {
// A settings file is one short line; anything this large is not one of ours.
constexpr std::size_t kSettingsFileLimit = 64 * 1024;
}  // namespace

std::optional<std::vector<std::string>> ReadGeneratorSettings(const std::string& appFolder,
                                                              std::string_view name, Ui& ui) {
    ReadFileResult file = ReadWholeFile(FindFileNoCase(appFolder, name), kSettingsFileLimit);
    if (file.status == ReadFileResult::Status::NotFound) return std::nullopt;
    if (file.status != ReadFileResult::Status::Ok) {
        ui.inform(WithReason(CantReadDataFileMessage, file.reason), ProgramTitle, Icon::Critical);
        return std::nullopt;
    }
    return ReadDataFields(file.bytes);
}

WriteFileResult WriteGeneratorSettings(const std::string& appFolder, std::string_view name,
                                       std::string_view text, Disk& disk) {
    return WriteFileAtomically(FindFileNoCase(appFolder, name), text, disk);
}

void FirstCommaToPoint(std::string& text) {
    if (auto comma = text.find(','); comma != std::string::npos) text[comma] = '.';
}

std::string OutOfRangeMessage(std::string label) {
    std::erase(label, '&');
    while (!label.empty() && (label.back() == ':' || label.back() == '=')) label.pop_back();
    return label + " is out of range! Change it.";
}

std::string PrintedNumber(int value) {
    std::string text(value >= 0 ? 1 : 0, ' ');
    text += std::to_string(value);
    text += ' ';
    return text;
}

}  // namespace lathpad
