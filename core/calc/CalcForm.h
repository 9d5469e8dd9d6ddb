#pragma once
// The CNC calculator: a four-function calculator with the trigonometry, square,
// root, unit and bar-corner functions a lathe programmer needs, driven key by key.
//
// Commands: "key:X" for every key of the key map ("key:7", "key:+", "key:Enter",
// "key:S" or "key:s", ...), "+/-" for the sign button and OkCommand.

#include <string>
#include <string_view>
#include <vector>

#include "base/FormModel.h"

namespace lathpad {

class CalcForm : public FormModel {
  public:
    // Keys of the window's controls.
    static constexpr const char* ReadoutField = "readout";
    static constexpr const char* OperatorField = "opLabel";  // the last operator
    static constexpr const char* OkCommand = "CSCmd1";       // "=" and close

    CalcForm(Ui& ui, FormContext context);

    static constexpr const char* Caption = "CNC Calculator";
    static constexpr const char* HelpText =
        "Press the Capital letter for a function. Or ESC to close.";

    std::vector<std::string> commands() const override;
    // A key typed into the window; false when the key means nothing here (beep).
    bool pressKey(std::string_view key);
    // Closing the window (by its button or otherwise) leaves the result in StatusInfo.
    void closeWindow();
    std::string output() const override { return field(ReadoutField); }

  private:
    enum class Key {
        Digit,
        Decimal,
        Plus,
        Minus,
        Times,
        Divide,
        Equals,
        Percent,
        Negate,
        ClearAll,
        ClearEntry,
        Sin,
        Cos,
        Tan,
        Atn,
        Square,
        Root,
        Inch,
        Millimetre,
        Hex,
        SquareCorners
    };
    struct KeyBinding {
        const char* name;
        Key key;
    };
    static const std::vector<KeyBinding>& KeyMap();

    void onCommand(const std::string& command) override;
    void press(Key key, char digit);
    void digit(char d);
    void decimal();
    void negate();
    void applyOperator(const std::string& op);
    void percent();
    void function(Key key);
    void clearAll();
    void clearEntry();
    double readoutValue() const;
    void showValue(double value);

    double accumulator_ = 0;
    double operand_ = 0;
    bool decimalEntered_ = false;
    int operandCount_ = 0;
    std::string state_ = "NONE";  // "NONE", "NUMS", "OPS" or "CE"
    std::string lastOperator_;
};

}  // namespace lathpad
