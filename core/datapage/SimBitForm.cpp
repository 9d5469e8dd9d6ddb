/*
 * Loads the tool bit file into one text field on construction and, on its command, writes the
 * field back to the same path; the saved text and the closed state are set after a successful
 * write alone.
 */
#include "datapage/SimBitForm.h"

#include "base/FileIO.h"
#include "base/FileMessages.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "datapage/SimulationData.h"

namespace lathpad {

// formContext has been moved into the base by the time path_ is set, so the folder comes from
// context().
SimBitForm::SimBitForm(Ui& ui, FormContext formContext)
    : FormModel(ui, std::move(formContext)),
      path_(FindFileNoCase(context().AppFolder, ToolBitFileName)) {
    ReadFileResult file = ReadWholeFile(path_, 1 << 20);
    if (file.status == ReadFileResult::Status::Unreadable ||
        file.status == ReadFileResult::Status::TooBig)
        this->ui().inform(WithReason("Can't read the data file!", file.reason), ProgramTitle,
                          Icon::Critical);
    std::string text = file.status == ReadFileResult::Status::Ok ? file.bytes : std::string{};
    // The file's own last line break is written again on saving.
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
        text.resize(text.size() - 2);
    addField(ToolBitsField, text);
}

void SimBitForm::onCommand(const std::string& /*command*/) {
    std::string text = field(ToolBitsField) + std::string(CrLf);
    WriteFileResult written = WriteFileAtomically(path_, text);
    // A failed write leaves closed_ false and the field as typed, so the command can be given
    // again.
    if (!written.ok()) {
        ui().inform(WithReason("Can't save the data file!", written.reason), ProgramTitle,
                    Icon::Critical);
        return;
    }
    saved_ = text;
    closed_ = true;
}

}  // namespace lathpad
