#pragma once
// Where a machine keeps its machining data page and how each of its fields is
// written: the pane, the end line, the marker after "$0", the field captions, the
// register prefixes, the digit split and the dialog's defaults.

#include <optional>
#include <string>
#include <vector>

namespace lathpad {

inline constexpr int MaxDataPageFields = 16;

// Integer and decimal digits of a ten-digit register value.
struct DigitSplit {
    int intDigits = 7;
    int decimals = 3;
};

struct DataPageLayout {
    int pane = 0;                       // 0..2 for $1..$3
    bool endsWithM2 = false;            // end line "M2"/"M02" instead of "M99"
    std::string marker;                 // "A", "B", ...; empty for two empty lines
    std::vector<std::string> captions;  // fields 1..n
    std::vector<std::string> prefixes;  // fields 1..n, e.g. "#814="
    std::vector<DigitSplit> splits;     // fields 1..n in the machine's units
    std::vector<std::string> defaults;  // fields 1..n, empty when none

    int fieldCount() const { return static_cast<int>(captions.size()); }
    bool twoEmptyLineMarker() const { return marker.empty(); }
};

// nullopt for machine types without a data page (6, 7, 8, 10, 15, 30 and unknown
// numbers). The ROM version matters for machine type 5 only.
std::optional<DataPageLayout> DataPageLayoutFor(int machineType, bool metric, int romVersion);

}  // namespace lathpad
