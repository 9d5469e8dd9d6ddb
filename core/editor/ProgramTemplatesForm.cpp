#include "editor/ProgramTemplatesForm.h"

#include <algorithm>

#include "base/FileIO.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "machine/MachineTypes.h"

namespace lathpad {

namespace {

// The machine names offered for templates: machine types 1 to 29.
constexpr int TemplateMachineTypes = 29;
// Values are read as into a buffer of 256 characters.
constexpr std::size_t MaxIniValue = 255;

std::string DescName(int i) { return "NewFileDesc" + std::to_string(i); }
std::string FileName(int i) { return "NewFileName" + std::to_string(i); }

bool IsSection(std::string_view line, const std::string& name, bool& isHeader) {
    std::string trimmed = TrimBlanks(line);
    isHeader = trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']';
    return isHeader && ToUpper(trimmed.substr(1, trimmed.size() - 2)) == ToUpper(name);
}

std::string KeyOf(std::string_view line) {
    auto eq = line.find('=');
    return eq == std::string_view::npos ? std::string{} : ToUpper(TrimBlanks(line.substr(0, eq)));
}

}  // namespace

TemplateSection ReadTemplateSection(const std::string& iniPath, const std::string& machineName) {
    TemplateSection entries;
    ReadFileResult file = ReadWholeFile(iniPath, 1 << 20);
    if (file.status != ReadFileResult::Status::Ok) return entries;
    bool inSection = false;
    for (std::string_view line : SplitLines(file.bytes)) {
        bool header = false;
        bool match = IsSection(line, machineName, header);
        if (header) {
            inSection = match;
            continue;
        }
        if (!inSection) continue;
        const std::string key = KeyOf(line);
        std::string value = TrimBlanks(line.substr(line.find('=') + 1)).substr(0, MaxIniValue);
        for (int i = 0; i < TemplatesPerMachine; ++i) {
            if (key == ToUpper(DescName(i)))
                entries[static_cast<std::size_t>(i)].description = value;
            if (key == ToUpper(FileName(i))) entries[static_cast<std::size_t>(i)].fileName = value;
        }
    }
    return entries;
}

bool WriteTemplateSection(const std::string& iniPath, const std::string& machineName,
                          const TemplateSection& entries) {
    std::string section;
    for (int i = 0; i < TemplatesPerMachine; ++i) {
        const TemplateEntry& entry = entries[static_cast<std::size_t>(i)];
        section += DescName(i) + "=" + entry.description + std::string(CrLf);
        section += FileName(i) + "=" + entry.fileName + std::string(CrLf);
    }

    // Keep every other section and every other key of this one.
    ReadFileResult file = ReadWholeFile(iniPath, 1 << 20);
    const std::string old = file.status == ReadFileResult::Status::Ok ? file.bytes : std::string{};
    std::string text;
    bool inSection = false, written = false;
    for (std::string_view line : SplitLines(old)) {
        bool header = false;
        bool match = IsSection(line, machineName, header);
        if (header) inSection = match;
        if (inSection && !header) {
            const std::string key = KeyOf(line);
            if (key.rfind("NEWFILEDESC", 0) == 0 || key.rfind("NEWFILENAME", 0) == 0) continue;
        }
        text += line;
        text += CrLf;
        if (header && match) {
            text += section;
            written = true;
        }
    }
    if (!written) text += "[" + machineName + "]" + std::string(CrLf) + section;
    return WriteFileAtomically(iniPath, text).status == WriteFileResult::Status::Ok;
}

std::string TemplateFullPath(const std::string& fileName, const std::string& appFolder) {
    if (std::any_of(fileName.begin(), fileName.end(), IsPathSeparator)) return fileName;
    return appFolder + TemplateFolderName + "/" + fileName;
}

ProgramTemplatesForm::ProgramTemplatesForm(Ui& ui, FormContext formContext,
                                           const std::string& machineName)
    : FormModel(ui, std::move(formContext)) {
    for (int i = 0; i < TemplatesPerMachine; ++i) {
        addField(DescKey(i));
        addField(FileKey(i));
    }
    addOption(TemplateList, 0);
    for (int type = 1; type <= TemplateMachineTypes; ++type)
        machineNames_.emplace_back(MachineTypeName(type));
    auto found = std::find(machineNames_.begin(), machineNames_.end(), machineName);
    if (found == machineNames_.end()) {
        machineNames_.push_back(machineName);
        found = machineNames_.end() - 1;
    }
    addOption(MachineList, static_cast<int>(found - machineNames_.begin()));
    fillFrom(machineName);
}

std::string ProgramTemplatesForm::iniPath() const {
    return FindFileNoCase(context().AppFolder, TemplateListFileName);
}

void ProgramTemplatesForm::fillFrom(const std::string& machineName) {
    TemplateSection entries = ReadTemplateSection(iniPath(), machineName);
    listRows_.clear();
    for (int i = 0; i < TemplatesPerMachine; ++i) {
        const TemplateEntry& entry = entries[static_cast<std::size_t>(i)];
        setField(DescKey(i), entry.description);
        setField(FileKey(i), entry.fileName);
        listRows_.push_back(entry.description);
    }
    setOptionValue(TemplateList, 0);
    caption_ = machineName;
}

std::vector<std::string> ProgramTemplatesForm::commands() const {
    return {"OK", "Edit", "Save", "Exit", "?", "Browse/ Choose File"};
}

void ProgramTemplatesForm::onOption(const std::string& group) {
    if (group != MachineList) return;
    int index = option(MachineList);
    if (index >= 0 && index < static_cast<int>(machineNames_.size()))
        fillFrom(machineNames_[static_cast<std::size_t>(index)]);
}

void ProgramTemplatesForm::onCommand(const std::string& command) {
    const int row = option(TemplateList);
    if (command == "OK") {
        closed_ = true;
        // A row without a file (every row while no templates are defined) means a
        // new program without a template: the machine's starting code.
        if (row >= 0 && row < TemplatesPerMachine && !TrimBlanks(field(FileKey(row))).empty())
            templatePath_ = TemplateFullPath(field(FileKey(row)), context().AppFolder);
    } else if (command == "Exit") {
        setOptionValue(TemplateList, -1);
        closed_ = true;
    } else if (command == "Edit") {
        editing_ = true;
    } else if (command == "Save") {
        TemplateSection entries;
        for (int i = 0; i < TemplatesPerMachine; ++i)
            entries[static_cast<std::size_t>(i)] = {field(DescKey(i)), field(FileKey(i))};
        int machine = option(MachineList);
        WriteTemplateSection(iniPath(), machineNames_.at(static_cast<std::size_t>(machine)),
                             entries);
        for (int i = 0; i < TemplatesPerMachine; ++i)
            listRows_[static_cast<std::size_t>(i)] = field(DescKey(i));
        editing_ = false;
    } else if (command == "?") {
        ui().inform(TemplateHelpText, ProgramTitle);
    } else if (command == "Browse/ Choose File" && row >= 0 && row < TemplatesPerMachine) {
        FileChoice choice;
        choice.title = "Open File -Choose a CNC File to Edit";
        choice.initialPath = field(FileKey(row));
        if (auto chosen = ui().chooseFile(choice)) setField(FileKey(row), *chosen);
    }
}

}  // namespace lathpad
