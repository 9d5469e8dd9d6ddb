#pragma once
// "Blend Radius on Angles": the turning path over an angled surface whose two corners
// are blended with radii. The user gives the corner points, the angle and the radii,
// or enough of them; the missing coordinates or angles are worked out and shown, and
// the path (straight moves and clockwise arcs through their tangent points) goes to
// the clipboard.

#include <string>
#include <vector>

#include "base/FormModel.h"

namespace lathpad {

inline constexpr const char* BlendNeedMoreMessage = "Need more information";
inline constexpr const char* BlendPasteMessage =
    "Press  Ctrl-V  to paste the cutting path into your program.";
inline constexpr const char* BlendAngleMessage =
    "The Start Angle(SA) and End Angle(EA) must be more than 0 and less than 90 degrees.";
inline constexpr const char* BlendPointsMessage =
    "These points give no angle between 0 and 90 degrees. Change SX, SZ, EX or EZ.";

class BlendRadiusForm : public FormModel {
  public:
    static constexpr const char* Caption = "Blend Radius on Angles";
    static constexpr const char* HintText =
        "Enter the data you know and the rest will be calculated for you.";

    // Keys of the window's controls, in the order of the text boxes 0 to 7.
    static constexpr const char* StartXField = "SX";
    static constexpr const char* StartZField = "SZ";
    static constexpr const char* EndXField = "EX";
    static constexpr const char* EndZField = "EZ";
    static constexpr const char* StartAngleField = "SA";
    static constexpr const char* EndAngleField = "EA";
    static constexpr const char* StartRadiusField = "SR";
    static constexpr const char* EndRadiusField = "ER";
    static constexpr const char* DirectionChoice = "Option1";  // 0 front, 1 back turning
    static constexpr const char* CalculateCommand = "Calculate";
    static constexpr const char* CancelCommand = "Cancel";

    static const std::vector<std::string>& FieldKeys();
    static std::string FieldLabel(std::size_t index);

    BlendRadiusForm(Ui& ui, FormContext context);

    std::vector<std::string> commands() const override { return {CalculateCommand, CancelCommand}; }
    // The cutting path put on the clipboard.
    std::string output() const override { return path_; }
    bool backTurning() const { return option(DirectionChoice) == 1; }
    bool closed() const { return closed_; }
    // The field the window should focus after a command ("" for none).
    const std::string& focusField() const { return focus_; }

  protected:
    void onLeave(const std::string& key) override;
    void onOption(const std::string& group) override;
    void onCommand(const std::string& command) override;

  private:
    enum class Outcome { Done, NeedMore, BadAngle, BadPoints, OutOfRange };
    // Fills in what the known fields allow; Done when the path can be made.
    Outcome calculate();
    std::string makePath() const;
    float value(const std::string& key) const;
    bool known(const std::string& key) const { return !field(key).empty(); }
    void setWorkedOut(const std::string& key, double value);

    std::string path_;
    std::string focus_;
    std::size_t outOfRange_ = 0;  // the field of an OutOfRange outcome
    bool closed_ = false;
};

}  // namespace lathpad
