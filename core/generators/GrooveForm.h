#pragma once
// "Groove Programming": the turning code for one radial groove. Roughing plunges
// across the width, then a finishing pass that breaks the two top corners (a 45-degree
// chamfer or a radius), runs down the back wall, along the bottom (with optional
// bottom radii) and up the front wall. X is a diameter, Z runs along the part; the
// tool is referenced at its Z+ corner.

#include <string>
#include <vector>

#include "base/Disk.h"
#include "base/FormModel.h"

namespace lathpad {

inline constexpr const char* GrooveSettingsFileName = "GROOVE.INI";
inline constexpr const char* GrooveToolTooBigMessage =
    "Tool width is too big -the radius on tool and radius at bottom won't fit!";
inline constexpr const char* GrooveToolWiderThanGrooveMessage =
    "Tool width is bigger than the Groove width! Change the Tool width.";
inline constexpr const char* GrooveToolTooNarrowMessage =
    "Tool width is too small to step across the groove! Change the Tool width.";
inline constexpr const char* GrooveRoughingMessage =
    "The roughing would never reach the Position of groove Z+ side! Change the Position of "
    "groove Z- side.";
inline constexpr const char* GrooveSaveErrorMessage =
    "Error saving the parmeter file. Is the disk write protected?";
inline constexpr const char* GroovePasteMessage =
    "Press Ctrl+V to paste the code into your program.";

class GrooveForm : public FormModel {
  public:
    static constexpr const char* Caption = "Groove Programming";

    // Keys of the window's controls, in the order of the text boxes 0 to 11.
    static constexpr const char* GrooveWidthField = "GW";
    static constexpr const char* ToolWidthField = "TW";
    static constexpr const char* BackDiameterField = "DB";
    static constexpr const char* FrontDiameterField = "DF";
    static constexpr const char* BottomDiameterField = "DN";
    static constexpr const char* FrontZField = "ZP";
    static constexpr const char* BackZField = "ZM";
    static constexpr const char* ShiftField = "SH";
    static constexpr const char* CornerBreakField = "C";
    static constexpr const char* BottomRadiusField = "RB";
    static constexpr const char* FeedField = "F";
    static constexpr const char* ToolRadiusField = "RT";
    static constexpr const char* ChamferChoice = "Option1";  // 1 when chosen
    static constexpr const char* RadiusChoice = "Option2";   // 1 when chosen
    static constexpr const char* FinishOnlyBox = "Check1";
    static constexpr const char* MakeCodeCommand = "Make Groove Code";
    static constexpr const char* CloseCommand = "CSCmd1";

    static const std::vector<std::string>& FieldKeys();
    // The caption of text box `index`, "&" before the access key.
    static std::string FieldLabel(std::size_t index);

    // Reads GROOVE.INI from the program folder when it is there.
    GrooveForm(Ui& ui, FormContext context, Disk& disk = SystemDisk());

    std::vector<std::string> commands() const override { return {MakeCodeCommand, CloseCommand}; }
    std::string output() const override { return code_; }
    bool closed() const { return closed_; }
    // The field the window should focus after a command ("" for none).
    const std::string& focusField() const { return focus_; }

    bool chamfer() const { return option(ChamferChoice) == 1; }
    // The sketch shows the bottom and tool radius circles when those radii are set.
    bool showsBottomRadius() const { return showBottomRadius_; }
    bool showsToolRadius() const { return showToolRadius_; }

  protected:
    void onLeave(const std::string& key) override;
    void onOption(const std::string& group) override;
    void onCommand(const std::string& command) override;

  private:
    void readSettings();
    // The sketch shows the radius circles of the radii set.
    void showRadiiOfFields();
    bool saveSettings();
    float value(const std::string& key) const;
    std::string format(double value) const;
    // Every field holds a number the code can write; otherwise the form names the field.
    bool numbersInRange();
    bool toolFits();
    void makeCode();

    Disk& disk_;
    std::string code_;
    std::string focus_;
    bool closed_ = false;
    bool showBottomRadius_ = false;
    bool showToolRadius_ = false;
};

}  // namespace lathpad
