#pragma once
// "Milling Flats": code that mills equally spaced flats around a turned diameter with
// a live endmill. It starts the milling spindle, shifts the coordinates by the tool
// holder's offsets, approaches, then for each flat indexes the main spindle and cuts
// straight across, alternating the direction; at the end it undoes the shift, stops
// the milling spindle and returns to feed per revolution.

#include <string>
#include <vector>

#include "base/Disk.h"
#include "base/FormModel.h"
#include "generators/MillFlatsCodes.h"

namespace lathpad {

inline constexpr const char* MillSettingsFileName = "MILL.INI";
inline constexpr const char* MillErrorMessage =
    "There was an error! Please review the data and try again.";

class MillFlatsForm : public FormModel {
  public:
    // Keys of the window's controls, in the order of the text boxes 0 to 8.
    static constexpr const char* TurnedDiameterField = "DT";
    static constexpr const char* EndmillDiameterField = "DE";
    static constexpr const char* FlatsDiameterField = "DF";
    static constexpr const char* FlatCountField = "N";
    static constexpr const char* SpeedField = "Text1(4)";  // SFM or SMM
    static constexpr const char* RpmField = "Text1(5)";
    static constexpr const char* FeedPerRevField = "Text1(6)";
    static constexpr const char* FeedPerMinuteField = "Text1(7)";
    static constexpr const char* ZPositionField = "ZP";
    static constexpr const char* LocationChoice = "Option1";  // 0 turret #1, 1 turret #2
    static constexpr const char* SideChoice = "Option2";      // 0 G.B. side, 1 sub spindle side
    static constexpr const char* HolderChoice = "Option3";    // 0 fixed, 1 adjustable, 2 use Y
    static constexpr const char* CodeChoice = "Option4";      // 0 standard, 1 macro codes
    static constexpr const char* ZEdgeChoice = "Option5";     // 0 front of mill, 1 back
    static constexpr const char* MakeCodeCommand = "CSCmd1";
    static constexpr const char* CloseCommand = "CSCmd2";

    static const std::vector<std::string>& FieldKeys();

    // Reads MILL.INI from the program folder when it is there.
    MillFlatsForm(Ui& ui, FormContext context, Disk& disk = SystemDisk());

    std::string caption() const;
    // The label of text box `index` in the context's units.
    std::string label(int index) const;
    const MillLayout& layout() const { return layout_; }
    // "Use Y (PHX-5)" is offered for turret #2 on the machines that have it.
    bool useYShown() const;

    std::vector<std::string> commands() const override { return {MakeCodeCommand, CloseCommand}; }
    std::string output() const override { return code_; }
    bool closed() const { return closed_; }
    // The field the window should focus after a command ("" for none).
    const std::string& focusField() const { return focus_; }

  protected:
    void onLeave(const std::string& key) override;
    void onOption(const std::string& group) override;
    void onCommand(const std::string& command) override;

  private:
    void readSettings();
    // Choices of frames the machine type does not show count as their first.
    void keepToShownChoices();
    void chooseLocation(int choice);
    void workOutCuttingData(const std::string& key);
    double value(const std::string& key) const;
    std::string machineName() const;
    void refuse(const std::string& message, const char* focus);
    void saveSettings();
    void makeCode();

    Disk& disk_;
    MillLayout layout_;
    std::string code_;
    std::string focus_;
    bool closed_ = false;
};

}  // namespace lathpad
