#pragma once
// The machining data page: a block of numbered register lines after a "$0" line at
// the end of one path of a program. Reading it fills the shared data page values;
// the dialog (DataPageForm) edits them and rebuilds the pane text in the machine's format.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "datapage/DataPageLayout.h"
#include "machine/PathPanes.h"

namespace lathpad {

struct DataPageCutOffValues {
    std::string StockDiameter;
    std::string PositioningPoint;
    std::string CutOffFeed;
    std::string CutOffEndPoint;
};

// The values every window shares: the last data page read or edited, and the ROM
// version whose format machine type 5 writes. The main window owns one.
struct DataPageShared {
    std::array<std::string, MaxDataPageFields> Values;  // field k at index k - 1, "." as point
    std::array<std::string, MaxDataPageFields> Labels;
    std::string Summary;
    DataPageCutOffValues CutOff;
    std::string CutOffValue;  // handed to the new-program starting code
    bool Cancelled = false;
    int RomVersion = 115;
};

// Ten register characters of a value text, cut (not rounded) to the digit split;
// a negative value starts with "-". Texts that are no number are padded and cut alike.
std::string FormatDataPageField(std::string_view value, DigitSplit split);
// The value of a register line in its shortest form (12.5, .1, -.1, 0).
std::string ReadDataPageField(std::string_view line, DigitSplit split);

// A pane text cut into lines with the positions the data page is found by.
struct DataPageBlock {
    std::vector<std::string> lines;   // line 1 is lines[0]
    int endLine = 0;                  // c: the last "M99" (or "M2"/"M02") line
    int blockLine = 0;                // e: the last "$0" line
    bool hasBlock = false;            // the text has a "$0" line
    std::vector<std::string> values;  // fields 1..n as read

    // Line `number` (1-based); empty beyond the text.
    std::string line(int number) const;
};

// Every line of the pane is kept, however long the program: the rebuilt text
// carries them all.
DataPageBlock ParseDataPageBlock(std::string_view paneText, const DataPageLayout& layout);

// The pane text with the block rewritten from `values` (fields 1..n, "." as point).
std::string RebuildDataPageText(const DataPageBlock& block, const DataPageLayout& layout,
                                const std::vector<std::string>& values, int machineType);

// Stock diameter, positioning point, feed and end point out of the field values.
DataPageCutOffValues DataPageCutOffFrom(const std::vector<std::string>& values, int machineType);
// The field handed to the new-program starting code.
std::string DataPageCutOffValueFrom(const std::vector<std::string>& values, int machineType);
// "caption" followed by "value" and CR LF for each field.
std::string DataPageSummaryOf(const DataPageLayout& layout, const std::vector<std::string>& values);

// Reads the data page of a document into `shared` without a dialog. A pane
// without "$0" only empties the summary. Returns false when the machine type has no
// data page or the pane has none.
bool ReadDataPage(const Panes& panes, int machineType, bool metric, DataPageShared& shared);

}  // namespace lathpad
