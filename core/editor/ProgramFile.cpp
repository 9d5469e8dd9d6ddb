#include "editor/ProgramFile.h"

#include <filesystem>
#include <system_error>

#include "base/FileIO.h"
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
        ui.inform("File is too big to load!", "ERROR", Icon::Critical);
        return loaded;
    }
    if (file.status != ReadFileResult::Status::Ok) {
        ui.inform("Can't open file: " + fullPath, ProgramTitle);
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

bool WriteProgramFile(const std::string& path, Panes& panes, Ui& ui) {
    TerminatePanes(panes);
    std::string text = JoinPaths(panes);
    for (;;) {
        WriteFileResult result = WriteFileAtomically(path, text);
        switch (result.status) {
            case WriteFileResult::Status::Ok:
                return true;
            case WriteFileResult::Status::AccessDenied:
            case WriteFileResult::Status::NotReady: {
                if (result.phase == WriteFileResult::Phase::Write) break;
                bool denied = result.status == WriteFileResult::Status::AccessDenied;
                Message question{
                    denied ? "Disk is write protected! Try Again?" : "Disk not ready! Try again?",
                    "File Open Error!", Icon::Critical, Buttons::YesNo, Answer::No};
                if (ui.ask(question) == Answer::Yes) continue;
                return false;
            }
            case WriteFileResult::Status::Failed:
                if (result.phase == WriteFileResult::Phase::Write) break;
                ui.inform("Unexpected Open file error", "File Open Error!", Icon::Critical);
                return false;
        }
        ui.inform(result.reason, ProgramTitle, Icon::Warning);
        return false;
    }
}

}  // namespace lathpad
