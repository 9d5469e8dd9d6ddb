#pragma once
// The inch-metric conversion window without its widgets: choose a program file,
// convert it line by line, show both texts side by side and save the converted one
// under a new name. It works on files, never on the open documents.
//
// Commands: "Choose an Inch File", "Choose a Metric File", SaveCommand, CloseCommand
// and "Exit" (close), "About".

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/FormModel.h"
#include "convert/UnitConversion.h"
#include "editor/DocumentFiles.h"

namespace lathpad {

class ConvertFileForm : public FormModel {
  public:
    static constexpr const char* Caption = "Convert Inch-MM Files  V1.0";

    // Keys of the window's controls.
    static constexpr const char* InputTextField = "Text1";
    static constexpr const char* ConvertedTextField = "Text2";  // may be edited before saving
    static constexpr const char* InputPathLabel = "Label1";
    static constexpr const char* OutputPathLabel = "Label2";  // the proposed output path
    static constexpr const char* StatusLabel = "Label3";
    static constexpr const char* SaveCommand = "CSCmd2";
    static constexpr const char* CloseCommand = "CSCmd1";

    ConvertFileForm(Ui& ui, FormContext context);

    std::vector<std::string> commands() const override;
    // The bytes the save button writes; empty before a file was converted.
    std::string output() const override;

    // Converts `path` as if it had been chosen in the file chooser.
    void convertFile(const std::string& path, ConvertDirection direction);

    // The boxes and labels are shown once a file has been chosen.
    bool boxesVisible() const { return boxesVisible_; }
    bool closeRequested() const { return closeRequested_; }
    // Called whenever the status label changes, so a window can repaint it during a
    // long conversion.
    void setStatusHandler(std::function<void(const std::string&)> handler) {
        statusHandler_ = std::move(handler);
    }

  protected:
    void onCommand(const std::string& command) override;

  private:
    void chooseAndConvert(ConvertDirection direction);
    void save();
    void showAbout();
    void showStatusLabel(std::string text);

    bool boxesVisible_ = false;
    bool converted_ = false;
    bool closeRequested_ = false;
    std::string inputPath_;
    // The file choosers of the direction last chosen offer its files.
    FileDialogDefaults dialogDefaults_;
    std::function<void(const std::string&)> statusHandler_;
};

// Reads and converts a program file as the window does: a missing or unreadable
// file and every line that could not be read whole are reported through `ui`.
// Nothing is returned when the file could not be read.
std::optional<ConvertedProgram> ConvertProgramFile(const std::string& path,
                                                   ConvertDirection direction, Ui& ui,
                                                   const std::function<void(int)>& progress = {});

// The text of the window's About message.
std::string ConvertAboutText();

}  // namespace lathpad
