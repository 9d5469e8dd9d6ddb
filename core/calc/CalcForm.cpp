/*
 * Runs the calculator as a small state machine fed one key at a time. Typed keys and commands both
 * end in press(), which hands the key to its handler. The state "NUMS" marks a number being
 * entered, which counts as an operand at the next operator; in the other states a digit starts a
 * new number. An operator is kept in lastOperator_ and carried out only when the next one arrives,
 * so a chain runs from left to right without precedence: 2 + 3 * 4 = gives 20.
 */
#include "calc/CalcForm.h"

#include <cctype>
#include <cmath>

#include "base/Numbers.h"
#include "base/Text.h"
#include "calc/CalcCommon.h"

namespace lathpad {

namespace {
constexpr const char* kResultPattern = "########.########;-########.########;0";
constexpr double kDegree = 0.0174532925199433;
constexpr const char* kKeyPrefix = "key:";
}  // namespace

CalcForm::CalcForm(Ui& ui, FormContext formContext) : FormModel(ui, std::move(formContext)) {
    addField(ReadoutField, "0");
    addField(OperatorField);
}

const std::vector<CalcForm::KeyBinding>& CalcForm::KeyMap() {
    static const std::vector<KeyBinding> map = {
        {"0", Key::Digit},
        {"1", Key::Digit},
        {"2", Key::Digit},
        {"3", Key::Digit},
        {"4", Key::Digit},
        {"5", Key::Digit},
        {"6", Key::Digit},
        {"7", Key::Digit},
        {"8", Key::Digit},
        {"9", Key::Digit},
        {".", Key::Decimal},
        {",", Key::Decimal},
        {"+", Key::Plus},
        {"-", Key::Minus},
        {"*", Key::Times},
        {"/", Key::Divide},
        {"=", Key::Equals},
        {"Enter", Key::Equals},
        {"%", Key::Percent},
        {"C", Key::ClearAll},
        {"Esc", Key::ClearAll},
        {"E", Key::ClearEntry},
        {"Backspace", Key::ClearEntry},
        {"S", Key::Sin},
        {"O", Key::Cos},
        {"T", Key::Tan},
        {"A", Key::Atn},
        {"Q", Key::Square},
        {"R", Key::Root},
        {"I", Key::Inch},
        {"M", Key::Millimetre},
        {"H", Key::Hex},
        {"N", Key::SquareCorners},
    };
    return map;
}

std::vector<std::string> CalcForm::commands() const {
    std::vector<std::string> names;
    for (const KeyBinding& binding : KeyMap()) {
        std::string name = binding.name;
        names.push_back(kKeyPrefix + name);
        // Letter keys are listed in both cases, as pressKey accepts both. The cast is needed
        // because isalpha is undefined for negative char values.
        if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])))
            names.push_back(kKeyPrefix + std::string(1, static_cast<char>(std::tolower(name[0]))));
    }
    names.push_back("+/-");
    names.push_back(OkCommand);
    return names;
}

bool CalcForm::pressKey(std::string_view key) {
    // Letters work in either case; named keys ("Enter", "Esc") are matched as written.
    std::string wanted(key);
    if (wanted.size() == 1) wanted = ToUpper(wanted);
    for (const KeyBinding& binding : KeyMap()) {
        if (wanted == binding.name) {
            // Only Key::Digit uses the character; the other keys ignore it.
            press(binding.key, wanted[0]);
            return true;
        }
    }
    return false;
}

void CalcForm::onCommand(const std::string& command) {
    if (command == "+/-") {
        press(Key::Negate, 0);
    } else if (command == OkCommand) {
        // Equals must come first: it carries out the pending operator, and closeWindow then puts
        // the finished readout into the status.
        press(Key::Equals, 0);
        closeWindow();
    } else if (command.starts_with(kKeyPrefix)) {
        pressKey(std::string_view(command).substr(std::string_view(kKeyPrefix).size()));
    }
}

void CalcForm::closeWindow() { setStatus("Calc = " + field(ReadoutField)); }

void CalcForm::press(Key key, char digitChar) {
    switch (key) {
        case Key::Digit:
            digit(digitChar);
            break;
        case Key::Decimal:
            decimal();
            break;
        case Key::Negate:
            negate();
            break;
        case Key::Plus:
            applyOperator("+");
            break;
        case Key::Minus:
            applyOperator("-");
            break;
        case Key::Times:
            applyOperator("*");
            break;
        case Key::Divide:
            applyOperator("/");
            break;
        case Key::Equals:
            applyOperator("=");
            break;
        case Key::Percent:
            percent();
            break;
        case Key::ClearAll:
            clearAll();
            break;
        case Key::ClearEntry:
            clearEntry();
            break;
        default:
            function(key);
            break;
    }
}

void CalcForm::digit(char d) {
    std::string readout = state_ == "NUMS" ? field(ReadoutField) : "";
    // A new number has to clear the flag before the state changes. Otherwise, after 1.5 + 2, the
    // point from 1.5 would block a point in the second number.
    if (state_ != "NUMS") decimalEntered_ = false;
    setField(ReadoutField, readout + d);
    state_ = "NUMS";
}

void CalcForm::decimal() {
    const char separator = context().DecimalSeparator;
    // A number opened with the point starts as zero and the separator, and a second point in the
    // same number is ignored. Either key, "." or ",", writes the separator from the context.
    if (state_ != "NUMS")
        setField(ReadoutField, std::string("0") + separator);
    else if (!decimalEntered_)
        setField(ReadoutField, field(ReadoutField) + separator);
    decimalEntered_ = true;
    state_ = "NUMS";
}

void CalcForm::negate() {
    std::string readout = field(ReadoutField);
    // The sign is flipped on the text, so the digits typed so far stay as they are. A result that
    // is negated becomes a new entry and counts as an operand.
    if (readout.starts_with('-'))
        readout.erase(0, 1);
    else
        readout.insert(0, "-");
    setField(ReadoutField, readout);
    state_ = "NUMS";
}

void CalcForm::applyOperator(const std::string& op) {
    // Only a newly entered number counts, so pressing "+" and then "*" just replaces the waiting
    // operator.
    if (state_ == "NUMS") ++operandCount_;
    double value = readoutValue();
    if (operandCount_ == 1) {
        // This also runs when no number was typed since the last operator, and so picks up a
        // function's result from the readout: 5 = Q + 1 = gives 26.
        accumulator_ = value;
    } else if (operandCount_ == 2) {
        operand_ = value;
        if (lastOperator_ == "+") {
            accumulator_ += operand_;
        } else if (lastOperator_ == "-") {
            accumulator_ -= operand_;
        } else if (lastOperator_ == "*") {
            accumulator_ *= operand_;
        } else if (lastOperator_ == "/") {
            // A zero divisor leaves the accumulator unchanged, and its old value is shown again
            // below.
            if (operand_ == 0)
                ui().inform("Can't divide by zero", "Calculator");
            else
                accumulator_ /= operand_;
        } else if (lastOperator_ == "=") {
            // A number typed after "=" begins a new calculation and replaces the old result.
            accumulator_ = operand_;
        }
        showValue(accumulator_);
        // The result stays as the left operand, so the next number typed is again the second one.
        operandCount_ = 1;
    }
    state_ = "OPS";
    lastOperator_ = op;
    setField(OperatorField, op);
}

// Takes the readout as a percentage of the accumulator and leaves the state alone, so the result
// still serves as the operand: 200 + 10 % shows 20, and "=" then gives 220.
void CalcForm::percent() { showValue(accumulator_ * readoutValue() / 100); }

void CalcForm::function(Key key) {
    double v = readoutValue();
    // Zero, negative and NaN readouts are left as they are, so the root below gets only positive
    // values.
    if (!(v > 0)) return;
    double result = v;
    switch (key) {
        case Key::Sin:
            result = std::sin(v * kDegree);
            break;
        case Key::Cos:
            result = std::cos(v * kDegree);
            break;
        case Key::Tan:
            result = std::tan(v * kDegree);
            break;
        case Key::Atn:
            // Angles are in degrees both ways, so an input of 1 gives 45.
            result = std::atan(v) / kDegree;
            break;
        case Key::Square:
            result = v * v;
            break;
        case Key::Root:
            result = std::sqrt(v);
            break;
        case Key::Inch:
            result = v / 25.4;
            break;
        case Key::Millimetre:
            result = v * 25.4;
            break;
        case Key::Hex:
            result = v * 1.1548;
            break;
        case Key::SquareCorners:
            result = v * 1.4142;
            break;
        default:
            return;
    }
    showValue(result);
}

void CalcForm::clearAll() {
    setField(ReadoutField, "0");
    decimalEntered_ = false;
    operandCount_ = 0;
    state_ = "NONE";
    lastOperator_.clear();
    setField(OperatorField, "");
}

void CalcForm::clearEntry() {
    setField(ReadoutField, "0");
    decimalEntered_ = false;
    // Only the entry is dropped; the accumulator, the operand count and the waiting operator
    // remain. 5 + 3, clear entry, 4 = gives 9.
    state_ = "CE";
}

double CalcForm::readoutValue() const { return ReadEitherSeparator(field(ReadoutField)); }

void CalcForm::showValue(double value) {
    setField(ReadoutField, formatNumber(value, kResultPattern));
}

}  // namespace lathpad
