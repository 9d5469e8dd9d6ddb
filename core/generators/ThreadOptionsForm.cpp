#include "generators/ThreadOptionsForm.h"

#include "base/FileIO.h"
#include "base/FileMessages.h"
#include "calc/CalcCommon.h"

namespace lathpad {

namespace {
constexpr const char* kCantRead = "Can't read the data file!";
}  // namespace

ThreadOptionsForm::ThreadOptionsForm(Ui& ui, FormContext formContext, G76Options& shared,
                                     Disk& disk)
    : FormModel(ui, std::move(formContext)), shared_(shared), disk_(disk) {
    for (std::size_t i = 0; i < OptionFields.size(); ++i) addField(OptionFields[i], shared_[i]);
}

ThreadOptionsForm::ThreadOptionsForm(Ui& ui, FormContext formContext, Disk& disk)
    : ThreadOptionsForm(ui, std::move(formContext), own_, disk) {
    CalcDataFile file = ReadCalcDataFile(context().AppFolder, ThreadDataFileName);
    if (file.status != CalcDataFile::Status::Ok) return;  // told when the window closes
    own_ = ParseThreadTable(file.bytes, context().metric()).options;
    for (std::size_t i = 0; i < OptionFields.size(); ++i) setField(OptionFields[i], own_[i]);
}

std::string ThreadOptionsForm::caption() const {
    return UnitCaption("G76 Thread Options", context().metric());
}

void ThreadOptionsForm::onLeave(const std::string& key) {
    std::string text = field(key);
    localize(text);
    setField(key, text);
}

void ThreadOptionsForm::onCommand(const std::string& command) {
    if (command == OkCommand) close();
}

void ThreadOptionsForm::close() {
    if (closed_) return;
    closed_ = true;
    save();
}

void ThreadOptionsForm::save() {
    CalcDataFile file = ReadCalcDataFile(context().AppFolder, ThreadDataFileName);
    if (file.status == CalcDataFile::Status::Missing) {
        ui().inform(file.path + " is missing!", "ERROR", Icon::Question);
        return;
    }
    G76Options options;
    for (std::size_t i = 0; i < OptionFields.size(); ++i) options[i] = field(OptionFields[i]);
    std::string bytes;
    if (file.status != CalcDataFile::Status::Ok ||
        !ReplaceThreadOptions(file.bytes, options, bytes)) {
        ui().inform(kCantRead, "ERROR", Icon::Critical);
        return;
    }
    WriteFileResult written = WriteFileAtomically(file.path, bytes, disk_);
    if (!written.ok()) {
        ui().inform(WithReason(kCantRead, written.reason), "ERROR", Icon::Critical);
        return;
    }
    shared_ = options;
    written_ = std::move(bytes);
}

}  // namespace lathpad
