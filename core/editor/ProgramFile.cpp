#include "editor/ProgramFile.h"

#include <filesystem>
#include <system_error>

#include "base/FileIO.h"
#include "base/FileMessages.h"
#include "base/Text.h"
#include "base/Ui.h"
#include "machine/FolderParameters.h"

namespace lathpad {

namespace {
constexpr char kEndOfFileMark = 26;
}

std::string AbsoluteProgramPath(const std::string& path) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

LoadedProgram ReadProgramForEditor(const std::string& path, MachineSettings& lastLoaded, Ui& ui) {
    LoadedProgram loaded;
    std::string fullPath = AbsoluteProgramPath(path);

    loaded.settings = LoadFolderParameters(fullPath, lastLoaded, lastLoaded, ui).settings;
    lastLoaded = loaded.settings;

    ReadFileResult file = ReadWholeFile(fullPath, ProgramSizeLimit - 1);
    if (file.status == ReadFileResult::Status::TooBig) {
        loaded.error = file.reason;
        ui.inform("File is too big to load!", "ERROR", Icon::Critical);
        return loaded;
    }
    if (file.status != ReadFileResult::Status::Ok) {
        loaded.error = file.reason;
        ui.inform(WithReason("Can't open file: " + fullPath, file.reason), ProgramTitle);
        return loaded;
    }
    // A file that ends with an end-of-file mark is read without it.
    if (!file.bytes.empty() && file.bytes.back() == kEndOfFileMark) file.bytes.pop_back();

    loaded.panes = SplitLoadedText(file.bytes, loaded.settings.MachType);
    if (loaded.panes[0].empty() && loaded.panes[1].empty() && loaded.panes[2].empty())
        return loaded;
    loaded.opened = true;
    loaded.caption = fullPath;
    return loaded;
}

void TerminatePanes(Panes& panes) {
    for (auto& pane : panes) {
        if (!pane.empty() && !pane.ends_with(CrLf) && pane != "%") pane += CrLf;
    }
}

bool WriteProgramFile(const std::string& path, Panes& panes, Ui& ui, Disk& disk) {
    TerminatePanes(panes);
    std::string text = JoinPaths(panes);
    for (;;) {
        WriteFileResult result = WriteFileAtomically(path, text, disk);
        if (result.ok()) return true;
        if (result.phase == WriteFileResult::Phase::Write) {
            ui.inform(result.reason, ProgramTitle, Icon::Warning);
            return false;
        }
        if (!AskToRetryOpen(ui, result)) return false;
    }
}

}  // namespace lathpad
