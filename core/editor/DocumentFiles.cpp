#include "editor/DocumentFiles.h"

#include <filesystem>
#include <system_error>

#include "base/Text.h"
#include "editor/ProgramFile.h"

namespace lathpad {

namespace {

// Description and pattern pairs, as the dialogs list them.
constexpr const char* kOpenFilters =
    "All Files (*.*)|*.*|Text Files (*.txt)|*.txt|LATHPAD Files (*.cnc)|*.cnc|M635 Program Files "
    "(*.prg)|*.prg|Other CNC Files (*.nc)|*.nc";
constexpr const char* kSaveFilters =
    "All Files (*.*)|*.*|Text Files (*.txt)|*.txt|LATHPAD Files (*.cnc)|*.cnc|M635 Program Files "
    "(*.prg)|*.prg";
constexpr int kFirstFilter = 2;  // the third entry, "LATHPAD Files"

std::vector<std::pair<std::string, std::string>> FilterPairs(const std::string& text) {
    std::vector<std::string> parts = SplitFields(text, "|");
    std::vector<std::pair<std::string, std::string>> pairs;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
        pairs.emplace_back(parts[i], parts[i + 1]);
    return pairs;
}

std::string ReplaceQuestionText(const std::string& name) {
    return "Do you want to replace the existing file '" + ToUpper(name) + "' ?";
}

}  // namespace

FileChoice OpenFileChoice(const std::string& title, const FileDialogDefaults& defaults) {
    const std::string& spec = defaults.pattern;
    std::string filters = kOpenFilters;
    if (filters.find(spec) == std::string::npos) filters += "|" + spec + "|" + spec;
    FileChoice choice;
    choice.kind = FileChoice::Kind::Open;
    choice.title = title;
    choice.defaultExtension = defaults.extension;
    choice.filters = FilterPairs(filters);
    choice.firstFilter = kFirstFilter;
    return choice;
}

FileChoice SaveFileChoice(const std::string& title, const std::string& initialPath,
                          const FileDialogDefaults& defaults) {
    FileChoice choice;
    choice.kind = FileChoice::Kind::Save;
    choice.title = title;
    choice.initialPath = initialPath;
    choice.defaultExtension = defaults.extension;
    choice.filters = FilterPairs(kSaveFilters);
    choice.firstFilter = kFirstFilter;
    return choice;
}

std::optional<std::string> ChooseFileToOpen(const std::string& title,
                                            const FileDialogDefaults& defaults, Ui& ui) {
    return ui.chooseFile(OpenFileChoice(title, defaults));
}

bool ChooseSaveAsName(std::string& path, const std::string& title,
                      const FileDialogDefaults& defaults, Ui& ui, bool startIsOwnFile) {
    const std::string start = path;
    for (;;) {
        std::optional<std::string> chosen = ui.chooseFile(SaveFileChoice(title, start, defaults));
        if (!chosen || chosen->empty()) return false;
        std::string name = AbsoluteProgramPath(*chosen);
        std::error_code ec;
        bool exists = std::filesystem::exists(name, ec);
        if (ec) {
            ui.inform(ec.message(), ProgramTitle, Icon::Warning);
            continue;
        }
        if ((name == start && startIsOwnFile) || !exists) {
            path = name;
            return true;
        }
        Message replace{ReplaceQuestionText(name), ProgramTitle, Icon::Question,
                        Buttons::YesNoCancel, Answer::No};
        switch (ui.ask(replace)) {
            case Answer::Yes:
                path = name;
                return true;
            case Answer::Cancel:
                return false;
            default:
                break;  // No: choose again
        }
    }
}

SaveResult SaveDocumentAs(const std::string& caption, bool untitled, Panes& panes,
                          const FileDialogDefaults& defaults, Ui& ui, Disk& disk) {
    SaveResult result;
    std::string name = caption;
    // An untitled document's proposed name is not its own file: a file of that name
    // on disk belongs to somebody else and is replaced only after the question.
    if (!ChooseSaveAsName(name, SaveProgramTitle, defaults, ui, !untitled) || name.empty())
        return result;
    result.saved = WriteProgramFile(name, panes, ui, disk);
    if (result.saved) result.path = name;
    return result;
}

SaveResult SaveDocument(const std::string& caption, bool untitled, Panes& panes,
                        const FileDialogDefaults& defaults, Ui& ui, Disk& disk) {
    if (untitled) return SaveDocumentAs(caption, true, panes, defaults, ui, disk);
    SaveResult result;
    result.saved = WriteProgramFile(caption, panes, ui, disk);
    if (result.saved) result.path = caption;
    return result;
}

}  // namespace lathpad
