#include "dialogs/FileOpenForm.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "base/Paths.h"
#include "base/Text.h"
#include "dialogs/FileSeek.h"
#include "machine/FolderParameters.h"

namespace lathpad {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTabHint = " Press Tab to move to the other options.";

bool HasWildcard(std::string_view text) { return text.find_first_of("*?") != std::string::npos; }

// A folder in the form the lists show: no trailing separator, the root keeping it.
std::string BareFolder(const fs::path& folder) {
    return NormalizeFolderPath(folder.lexically_normal().string()).bare;
}

// The name part of a name field: what follows its last separator.
std::string_view LastPart(std::string_view name) {
    auto slash = name.find_last_of('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

}  // namespace

FileOpenForm::FileOpenForm(Ui& ui, FormContext context, FileOpenSetup setup)
    : FormModel(ui, std::move(context)), setup_(std::move(setup)) {
    saveMode_ = setup_.title.find("Save") != std::string::npos;
    if (setup_.places.empty()) setup_.places.push_back("/");
    for (const char* key :
         {NameField, FileList, FolderList, DriveList, PatternList, CurrentFolderLabel,
          MachineFolderLabel, MachineLabel, FileInfoLabel, FirstLineLabel, HintLabel})
        addField(key);
    std::error_code ec;
    std::string start = setup_.folder.empty() ? fs::current_path(ec).string() : setup_.folder;
    folder_ = BareFolder(fs::absolute(start, ec));
    setField(NameField, setup_.name);
    applyFileNameField();
    // Opening: the pattern list shows the default pattern, the name field has the focus.
    setPattern(setup_.defaultSpec);
    enterFolder(folder_);
    pending_.clear();
    focus(Control::NameField);
}

std::vector<std::string> FileOpenForm::subFolders() const { return SubFoldersOf(folder_); }

std::string FileOpenForm::parentFolder() const { return ParentFolderOf(folder_); }

std::string FileOpenForm::chosenPath() const {
    return NormalizeFolderPath(folder_).folder + field(NameField);
}

std::string FileOpenForm::output() const {
    return closed_ && result_ == 1 ? chosenPath() : std::string();
}

std::string FileOpenForm::resolve(const std::string& path) const {
    fs::path p(path);
    return BareFolder(p.is_absolute() ? p : fs::path(folder_) / p);
}

void FileOpenForm::refreshFiles() {
    std::optional<std::vector<std::string>> patterns = ParseFileSpec(pattern_);
    files_ = patterns ? FilesMatching(folder_, *patterns) : std::vector<std::string>();
}

void FileOpenForm::showMachineOf(const std::string& folder) {
    // A damaged parameter file keeps the name shown last.
    if (auto name = ReadFolderMachineName(folder, ui())) machineName_ = *name;
    setField(MachineFolderLabel, folder);
    setField(MachineLabel, MachinePrefix + machineName_);
}

void FileOpenForm::appendDefaultExtension() {
    const std::string& name = field(NameField);
    if (name.empty() || name.back() == '/') return;
    if (LastPart(name).find('.') == std::string_view::npos)
        setField(NameField, name + setup_.defaultExt);
}

void FileOpenForm::focus(Control control) {
    focus_ = control;
    std::string hint;
    switch (control) {
        case Control::NameField:
            hint = "Input a file spec or a file name. If no . is used then " + setup_.defaultExt +
                   " is added." + " Press Enter to cont." + kTabHint;
            pending_.clear();
            break;
        case Control::FileList:
            hint = std::string(
                       "Press > (right arrow) to move to the folders list box. Press Enter "
                       "to choose a file.") +
                   kTabHint;
            pending_.clear();
            break;
        case Control::FolderList:
            hint = std::string(
                       "Press < (left arrow) to move to the Files: list box. Press Enter "
                       "to change folders.") +
                   kTabHint;
            break;
        case Control::PatternList:
            hint =
                "Input a file spec to list specific files. Example  *.* for all files or  "
                "*.cnc;*.bat  for groups of files. Press Tab to move to the other options.";
            pending_ = " ";
            break;
        case Control::DriveList:
            hint = "Press  A or B or C or use the up-down arrow keys to change drives.";
            pending_.clear();
            break;
        case Control::Other:
            return;
    }
    setField(HintLabel, hint);
}

void FileOpenForm::leaveFocus(Control control) {
    if (focus_ == control) focus_ = Control::Other;
    switch (control) {
        case Control::NameField:
            appendDefaultExtension();
            break;
        case Control::FileList:
            setField(FileInfoLabel, "");
            setField(FirstLineLabel, "");
            break;
        case Control::PatternList:
            if (pending_ == " ") pending_.clear();
            break;
        default:
            break;
    }
}

std::optional<FileOpenForm::Control> FileOpenForm::arrowTarget(Control control, Key key,
                                                               bool onFirstEntry) {
    if (control == Control::NameField && key == Key::Down) return Control::FileList;
    if (control == Control::FileList && key == Key::Right) return Control::FolderList;
    if (control == Control::FileList && key == Key::Up && onFirstEntry) return Control::NameField;
    if (control == Control::FolderList && key == Key::Left) return Control::FileList;
    return std::nullopt;
}

void FileOpenForm::setPattern(const std::string& pattern) {
    pattern_ = pattern;
    setField(PatternList, pattern);
    refreshFiles();
}

void FileOpenForm::highlightFolder(const std::string& folder) {
    std::string path = resolve(folder);
    showMachineOf(path);
    pending_ = path;
}

void FileOpenForm::enterFolder(const std::string& folder) {
    std::string path = resolve(folder);
    std::error_code ec;
    if (!fs::is_directory(path, ec)) return;
    folder_ = path;
    setField(FolderList, folder_);
    setField(CurrentFolderLabel, folder_);
    setField(DriveList, PlaceOfFolder(setup_.places, folder_));
    refreshFiles();
    // The file list moving to a folder shows that folder's machine, as a highlight does.
    highlightFolder(folder_);
}

void FileOpenForm::changePlace(const std::string& place) {
    std::error_code ec;
    if (!fs::is_directory(place, ec)) {
        ui().inform(InvalidDriveMessage, InvalidDriveTitle, Icon::Information);
        setField(DriveList, PlaceOfFolder(setup_.places, folder_));
        return;
    }
    enterFolder(place);
}

std::string PlaceOfFolder(const std::vector<std::string>& places, const std::string& folder) {
    std::string best = "/";
    for (const std::string& place : places) {
        std::string bare = NormalizeFolderPath(place).bare;
        bool inside = folder == bare || bare == "/" ||
                      (folder.size() > bare.size() && folder.compare(0, bare.size(), bare) == 0 &&
                       folder[bare.size()] == '/');
        if (inside && bare.size() >= NormalizeFolderPath(best).bare.size()) best = place;
    }
    return best;
}

std::vector<std::string> HomeAndRootPlaces() {
    std::vector<std::string> places;
    if (const char* home = std::getenv("HOME"); home && *home) places.emplace_back(home);
    places.emplace_back("/");
    return places;
}

std::string FileInfoText(const std::string& path, const std::string& name) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec) return {};
    auto written = fs::last_write_time(path, ec);
    std::string date;
    if (!ec) {
        std::time_t time =
            std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
        char text[32] = {};
        if (std::tm* local = std::localtime(&time))
            std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", local);
        date = text;
    }
    return " " + std::to_string(size) + "bytes " + date + " " + name;
}

std::string FirstLineText(const std::string& path) {
    // A pipe or device is not read: it could wait forever.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return FirstLineErrorText;
    std::ifstream in(path, std::ios::binary);
    if (!in) return FirstLineErrorText;
    // Two lines are all that is shown; a few kilobytes hold them in any program.
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    std::vector<std::string_view> lines = SplitLines(head);
    if (lines.empty()) return {};
    std::string text(lines[0]);
    if (text.find('%') != std::string::npos && lines.size() > 1) text += lines[1];
    return text.substr(0, 50);
}

void FileOpenForm::clickFile(const std::string& name) {
    std::string shown = name.find('.') == std::string::npos ? name + "." : name;
    setField(NameField, shown);
    std::string path = NormalizeFolderPath(folder_).folder + name;
    setField(FileInfoLabel, FileInfoText(path, name));
    // Programs are text; an executable's first bytes are not worth showing.
    std::string extension;
    if (auto dot = name.find('.'); dot != std::string::npos)
        extension = ToUpper(name.substr(dot + 1, 3));
    setField(FirstLineLabel,
             extension == "EXE" || extension == "COM" ? std::string() : FirstLineText(path));
}

void FileOpenForm::doubleClickFile(const std::string& name) {
    clickFile(name);
    ok();
}

bool FileOpenForm::applyFileNameField() {
    setPattern(setup_.defaultSpec);
    std::string name = field(NameField);
    auto slash = name.find_last_of('/');
    if (slash != std::string::npos) {
        std::string folder = resolve(slash == 0 ? "/" : name.substr(0, slash));
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) {
            ui().inform("cannot open folder " + folder + ": no such folder",
                        setup_.title + " Error", Icon::Warning);
            return false;
        }
        enterFolder(folder);
        pending_.clear();
    }
    std::string rest(LastPart(name));
    if (rest.empty()) {
        // A folder alone: the lists moved there, nothing is left to open.
        setField(NameField, "");
        return false;
    }
    setField(NameField, rest);
    if (!HasWildcard(rest)) return true;
    setPattern(rest);
    return false;
}

void FileOpenForm::ok() {
    // Enter in the pattern list only applies the pattern; a highlighted folder is
    // entered first.
    if (pending_ == " ") return;
    if (!pending_.empty()) {
        enterFolder(pending_);
        pending_.clear();
        return;
    }
    result_ = 1;
    appendDefaultExtension();
    if (saveMode_) {
        if (applyFileNameField()) closed_ = true;
        return;
    }
    if (!applyFileNameField()) return;
    std::string path = chosenPath();
    if (!FileExists(path)) {
        ui().inform(FileNotFoundMessage + ToUpper(path) + "'", ProgramTitle, Icon::Information);
        return;
    }
    closed_ = true;
}

void FileOpenForm::cancel() {
    if (pending_ == " ") return;
    if (!pending_.empty()) {
        enterFolder(pending_);
        pending_.clear();
        return;
    }
    result_ = 0;
    closed_ = true;
}

void FileOpenForm::onLeave(const std::string& key) {
    std::string text = field(key);
    if (key == NameField) {
        focus(Control::NameField);
        leaveFocus(Control::NameField);
    } else if (key == PatternList) {
        focus(Control::PatternList);
        setPattern(text);
        leaveFocus(Control::PatternList);
    } else if (key == FileList) {
        focus(Control::FileList);
        clickFile(text);
    } else if (key == FolderList) {
        focus(Control::FolderList);
        setField(FolderList, folder_);
        highlightFolder(text);
        enterFolder(text);
    } else if (key == DriveList) {
        focus(Control::DriveList);
        changePlace(text);
    }
}

void FileOpenForm::onCommand(const std::string& command) {
    if (command == OkCommand) ok();
    if (command == CancelCommand) cancel();
}

}  // namespace lathpad
