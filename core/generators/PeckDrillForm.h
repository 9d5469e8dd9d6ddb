#pragma once
// "Peck Drill Menu (CNC sub program)": a sub-program that drills a hole in pecks along
// one axis (a first peck, a second, then equal pecks to the end), retreating out of the
// hole after every peck, with an optional dwell and feed out of the hole. The program
// goes to a file the user names.

#include <functional>
#include <string>
#include <vector>

#include "base/Disk.h"
#include "base/FormModel.h"
#include "machine/MachineSettings.h"

namespace lathpad {

inline constexpr const char* PeckDrillSettingsFileName = "PDRILL.INI";
inline constexpr const char* PeckDrillSaveTitle = "Save PeckDrill Sub-Program File As...";
// The tidying pass reads the program back this many lines at most.
inline constexpr int PeckDrillMaxLines = 1000;

// The numbers of a program line written back the short way: trailing zeros dropped,
// no leading zero, and the blank before the feed word removed ("Z0.500 F.002" becomes
// "Z.5F.002"). Lines without X, Y or Z stay as they are.
std::string TidyPeckLine(const std::string& line);

class PeckDrillForm : public FormModel {
  public:
    static constexpr const char* Caption = "Peck Drill Menu (CNC sub program)";
    static constexpr const char* MakeCommand = "Make Peck Sub";
    static constexpr const char* CloseCommand = "CSCmd1";

    // The key of text box `index` ("Text(3)").
    static std::string FieldKey(int index);
    static std::string FieldLabel(int index);
    static constexpr int FieldCount = 13;

    // Asks for the name to write the program under (with the replace question for an
    // existing file); false when the user chose none.
    using ChooseName = std::function<bool(std::string& path)>;

    // Reads PDRILL.INI from the program folder when it is there. `fallback` is the
    // record a folder without a parameter file gets.
    PeckDrillForm(Ui& ui, FormContext context, ChooseName chooseName,
                  MachineSettings fallback = DefaultMachineSettings(), Disk& disk = SystemDisk());

    std::vector<std::string> commands() const override { return {MakeCommand, CloseCommand}; }
    // The text of the file written.
    std::string output() const override { return written_; }
    const std::string& writtenPath() const { return writtenPath_; }
    bool closed() const { return closed_; }
    // The field the window should focus after a refusal ("" for none).
    const std::string& focusField() const { return focus_; }

  protected:
    void onCommand(const std::string& command) override;

  private:
    void readSettings();
    void makeProgram();
    bool writeProgram(const std::string& path, const std::string& text);

    ChooseName chooseName_;
    MachineSettings fallback_;
    Disk& disk_;
    std::string written_;
    std::string writtenPath_;
    std::string focus_;
    bool closed_ = false;
};

}  // namespace lathpad
