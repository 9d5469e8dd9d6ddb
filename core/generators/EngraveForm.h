#pragma once
// "SCRIBER": the engraving sub-program window without its widgets. The user types the
// text and names the axes that carry the letter height, the letter width and the
// depth; "Make CNC Sub" writes the sub-program to a file the user names. The fields
// are kept in SCRIBER.INI in the program folder between openings.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Disk.h"
#include "base/FormModel.h"
#include "generators/Engrave.h"
#include "machine/FolderParameters.h"
#include "machine/MachineSettings.h"

namespace lathpad {

inline constexpr const char* EngraveSettingsFileName = "SCRIBER.INI";
inline constexpr const char* DepthTooSmallMessage = "SET DEPTH TO A BIGGER VALUE";
inline constexpr const char* NotValidFileNameMessage = "ERROR ? POSSIBLY NOT A VALID FILE NAME?";
inline constexpr const char* SaveEngravingTitle = "Save Engraving Sub-Program File As...";

// Where the sub-program goes: the working folder the file chooser starts in, the
// chooser itself, and for the folder chosen the record a folder without LATHPAD.PRM
// gets and the parameters loaded last.
struct EngraveFolder {
    std::string working;
    // Asks for the name to save under, starting from `path`, with `title`; true with
    // `path` set when a name was accepted. The windows and the command-line tool give
    // the program's save-as chooser, which asks before an existing file is replaced.
    // Empty: no name is accepted.
    std::function<bool(std::string& path, const std::string& title)> chooseName;
    MachineSettings lastLoaded = DefaultMachineSettings();
    MachineSettings current = DefaultMachineSettings();
};

class EngraveForm : public FormModel {
  public:
    static constexpr const char* Caption = "SCRIBER  -Make CNC Sub to Engrave Letters-";

    // Keys of the window's controls: the fields "Text(0)".."Text(15)" by the indices
    // of EngraveFields, the two centring boxes (1 checked), the two size labels.
    static std::string TextKey(int index) { return "Text(" + std::to_string(index) + ")"; }
    static constexpr const char* HeightCentreBox = "ckHighCen";
    static constexpr const char* WidthCentreBox = "ckWidthCen";
    static constexpr const char* WidthLabel = "LabelLng(0)";
    static constexpr const char* HeightLabel = "LabelLng(1)";
    static constexpr const char* MakeCommand = "Make CNC Sub";
    static constexpr const char* ExitCommand = "Exit";
    static constexpr const char* CalcDpmCommand = "Calc DPM";

    // Opens the form with the fields of SCRIBER.INI when the program folder holds one.
    EngraveForm(Ui& ui, FormContext context, EngraveFolder folder = {}, Disk& disk = SystemDisk());

    std::vector<std::string> commands() const override;
    // The text of the file written by the last "Make CNC Sub"; empty before.
    std::string output() const override { return written_; }

    // The fields and boxes as they stand.
    EngraveFields values() const;
    // A field gained the focus: the size labels go blank while the text, the height,
    // the axes or the depth are being changed.
    void focusField(const std::string& key);
    // The form closes (from any cause): the fields are saved to SCRIBER.INI. Only the
    // first call saves.
    void close();
    bool closed() const { return closed_; }

    // The folder of the file written last, with its parameters: the working folder
    // and the machine from now on.
    const std::optional<FolderParameters>& chosenFolder() const { return chosenFolder_; }
    const std::string& writtenPath() const { return writtenPath_; }

  protected:
    void onLeave(const std::string& key) override;
    void onCommand(const std::string& command) override;

  private:
    const std::string& text(int index) const { return field(TextKey(index)); }
    std::string settingsPath() const;
    void loadSettings();
    void saveSettings();
    // Gives the text its final line break and prepares the layout; a problem is shown.
    PreparedEngraving prepare();
    void measure();
    void calcDegreesPerMinute();
    void makeSubProgram();
    bool writeProgram(const std::string& path, const std::string& program);

    EngraveFolder folder_;
    Disk& disk_;
    bool closed_ = false;
    std::string written_;
    std::string writtenPath_;
    std::optional<FolderParameters> chosenFolder_;
};

// SCRIBER.INI: the sixteen texts as quoted texts (a quote inside doubled), then the
// two boxes as 0 or 1, one item a line.
std::string FormatEngraveSettings(const EngraveFields& fields);
// Reads the items of SCRIBER.INI into `fields` in file order; false at the first item
// that cannot be read, with the items before it taken.
bool ParseEngraveSettings(const std::string& text, EngraveFields& fields);

// The file name proposed for a text: blanks, "-", ".", digits and capitals kept,
// ".CNC" appended.
std::string ProposedEngraveFileName(const std::string& text);

}  // namespace lathpad
