#pragma once
// Pieces shared by the shop calculators: their data files in the program folder,
// number texts accepting either decimal separator, and captions on metric machines.

#include <string>
#include <string_view>
#include <vector>

#include "base/Ui.h"

namespace lathpad {

// A data file of the program folder `appFolder`, looked up without regard to letter case.
struct CalcDataFile {
    enum class Status { Ok, Missing, Unreadable };
    Status status = Status::Ok;
    std::string path;  // the full path, also when missing
    std::string bytes;
    std::string reason;  // "cannot read <path>: <system reason>" when not Ok
};
CalcDataFile ReadCalcDataFile(const std::string& appFolder, std::string_view name);

// Shows the usual message for a missing or unreadable data file; true when the file
// was read.
bool ReportCalcDataFile(const CalcDataFile& file, Ui& ui);

// The lines of a data file laid out as free lines, a line holding "[INCH]", inch
// lines, a line holding "[METRIC]", metric lines and a line holding "[END]".
// Blank lines are dropped. `hasInch` is false when no "[INCH]" line was found.
struct UnitSections {
    bool hasInch = false;
    std::vector<std::string> inch;
    std::vector<std::string> metric;
};
UnitSections SplitUnitSections(std::string_view bytes);

// The value of a field that may use "," or "." as its decimal point.
double ReadEitherSeparator(std::string_view text);

// A number as plain text: up to 15 significant digits, no trailing zeros and no
// leading zero before the point (0.201 is ".201", 13 is "13").
std::string PlainNumber(double value);

// The window caption on the active machine: " in Metric" after the base caption on
// a metric machine.
std::string UnitCaption(std::string_view base, bool metric);

}  // namespace lathpad
