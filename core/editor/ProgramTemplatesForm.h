#pragma once
// Templates for new programs: up to six per machine name in NewCNCFiles.INI in the
// program folder, and the template window (frmNewCNCFile) that picks one of them.
// Commands "OK", "Edit", "Save", "Exit", "?" and "Browse/ Choose File".

#include <array>
#include <string>
#include <vector>

#include "base/FormModel.h"

namespace lathpad {

inline constexpr const char* TemplateListFileName = "NewCNCFiles.INI";
inline constexpr const char* TemplateFolderName = "CNC-Templets";
inline constexpr int TemplatesPerMachine = 6;
inline constexpr const char* TemplateHelpText =
    "After you have already created CNC files to use as templets, choose 'Edit', then set the "
    "'File "
    "Description' and click on 'Choose File' to select the new templet file desired. The file name "
    "will be set "
    "in the edit field. All of the Machines templet data is stored in the LATHPAD \\program "
    "files\\ folder in "
    "the file -NewCNCFiles.INI file.When you are done setting up files, choose SAVE seperatly for "
    "each machine "
    "you change. When 'New File' is picked again you will see only the CNCfile discriptions to "
    "choose from.";

struct TemplateEntry {
    std::string description;
    std::string fileName;
};
using TemplateSection = std::array<TemplateEntry, TemplatesPerMachine>;

// The entries of one machine's section; missing keys read as empty.
TemplateSection ReadTemplateSection(const std::string& iniPath, const std::string& machineName);
// Rewrites the section's twelve keys, keeping everything else in the file.
bool WriteTemplateSection(const std::string& iniPath, const std::string& machineName,
                          const TemplateSection& entries);
// A file name without a folder lives in the template folder of the program folder.
std::string TemplateFullPath(const std::string& fileName, const std::string& appFolder);

class ProgramTemplatesForm : public FormModel {
  public:
    // `machineName`: the machine of the folder the new program is for.
    ProgramTemplatesForm(Ui& ui, FormContext context, const std::string& machineName);

    // Keys of the window's controls: each row's description and file name
    // ("txtDesc(0)" .. "txtDesc(5)", "txtFName(0)" ..), the chosen row (-1 for none)
    // and the machine whose templates are shown.
    static std::string DescKey(int row) { return "txtDesc(" + std::to_string(row) + ")"; }
    static std::string FileKey(int row) { return "txtFName(" + std::to_string(row) + ")"; }
    static constexpr const char* TemplateList = "List1";
    static constexpr const char* MachineList = "Combo1";

    const std::string& caption() const { return caption_; }
    const std::vector<std::string>& machineNames() const { return machineNames_; }
    // The six descriptions of the list.
    const std::vector<std::string>& listRows() const { return listRows_; }
    bool editing() const { return editing_; }
    bool closed() const { return closed_; }
    // The chosen template's full path (TemplatePath); empty for none.
    const std::string& templatePath() const { return templatePath_; }

    std::vector<std::string> commands() const override;
    std::string output() const override { return templatePath_; }

  protected:
    void onOption(const std::string& group) override;
    void onCommand(const std::string& command) override;

  private:
    void fillFrom(const std::string& machineName);
    std::string iniPath() const;

    std::string caption_;
    std::vector<std::string> machineNames_;
    std::vector<std::string> listRows_;
    std::string templatePath_;
    bool editing_ = false;
    bool closed_ = false;
};

}  // namespace lathpad
