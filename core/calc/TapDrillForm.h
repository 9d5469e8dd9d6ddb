#pragma once
// Tap drill size: the drill for a tapped hole from the tap diameter, its pitch (or
// threads per inch) and the wanted percentage of thread, for cut and roll taps, with
// the common tap sizes of TAPDRILL.TXT to choose from. output(): the result label.

#include <string>
#include <string_view>
#include <vector>

#include "calc/TypingForm.h"

namespace lathpad {

struct CommonTap {
    std::string name;
    double diameter = 0;
    double pitch = 0;  // above 1: threads per inch
};

struct CommonTaps {
    std::vector<CommonTap> inch;
    std::vector<CommonTap> metric;
};
CommonTaps ParseCommonTaps(std::string_view bytes);

// The drill for a tap of diameter `diameter` and pitch (or threads per inch) `pitch`,
// in inches; on a metric machine both are given in millimetres.
double TapDrillSize(double diameter, double pitch, int percent, bool rollTap, bool metric);

class TapDrillForm : public TypingForm {
  public:
    // Keys of the window's controls.
    static constexpr const char* DiameterField = "Text2";
    static constexpr const char* PitchField = "Text1";  // pitch or threads per inch
    static constexpr const char* ThreadPercentField = "Text3";
    static constexpr const char* TapTypeChoice = "Option1";  // 0 cut, 1 roll
    // The common sizes; choosing an entry sets diameter and pitch (index -1: none).
    static constexpr const char* InchTapList = "List1";
    static constexpr const char* MetricTapList = "List2";
    static constexpr const char* CloseCommand = "CSCmd2";

    TapDrillForm(Ui& ui, FormContext context);

    static constexpr const char* BaseCaption = "Tap Drill Size";
    static constexpr const char* DataFileName = "TAPDRILL.TXT";
    static constexpr const char* LabelStart = "Tap Drill Size = ";
    static constexpr const char* PercentRangeLabel = "% OF THD must be from 1 to 100";
    static constexpr const char* HelpText =
        "Press TAB to move around. Input DIAM and TPI. Press Enter or DBLCLICK on Common Tap to "
        "set DIAM,TPI "
        "for you. Edit the file  TAPDRILL.TXT   to change the common tap sizes.";

    // Re-applies the units of the active machine, reloads the common sizes and
    // selects the first of each list.
    void activate();
    std::string caption() const;

    void keyReleased(const std::string& key) override;
    void focusLost(const std::string& key) override;
    void closeWindow();

    const CommonTaps& taps() const { return taps_; }
    const std::string& resultLabel() const { return label_; }

    std::vector<std::string> commands() const override { return {CloseCommand}; }
    std::string output() const override { return label_; }

  private:
    void onOption(const std::string& group) override;
    void onCommand(const std::string& command) override;
    void compute();
    void chooseCommonSize(const CommonTap& tap, bool metricList);

    bool metric_ = false;
    CommonTaps taps_;
    std::string label_ = LabelStart;
};

}  // namespace lathpad
