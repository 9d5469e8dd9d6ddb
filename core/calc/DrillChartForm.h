#pragma once
// The drill chart: the drill sizes of DRILLDAT.TXT (wire gauge, letter, fractional
// and metric drills in ascending size) as list entries, and a search for a size.
// Command "search" asks for the decimal size. output(): the selected entry.

#include <string>
#include <string_view>
#include <vector>

#include "base/FormModel.h"

namespace lathpad {

struct DrillSize {
    std::string name;
    double size = 0;  // inches
};

// Records of "name, size"; lines whose size is not a positive number (notes, damaged
// lines) are not records.
std::vector<DrillSize> ParseDrillSizes(std::string_view bytes);

// "|", the name padded to five characters, and the size as a plain number with a
// leading blank: "|#7    .201".
std::string DrillChartEntry(const DrillSize& drill);

// The entry a search for `size` selects: the drill just below the first one that is
// not smaller than the size, or the largest drill when all are smaller; -1 when the
// first drill already reaches the size.
int FindDrillIndex(const std::vector<DrillSize>& drills, double size);

class DrillChartForm : public FormModel {
  public:
    // Key of the window's list: the selected entry (-1: none).
    static constexpr const char* DrillList = "List1";

    DrillChartForm(Ui& ui, FormContext context);

    static constexpr const char* Caption = "Drill Chart  -mm/wire/letter";
    static constexpr const char* DataFileName = "DRILLDAT.TXT";
    // The chart's width in its own units; one column per ColumnUnits of it.
    static constexpr double ScaleWidth = 118.7896;
    static constexpr double ScaleHeight = 249.1675;
    static constexpr double ColumnUnits = 12;

    // Loads the chart; false (after the message) when the data file is missing.
    bool load();
    void search();

    const std::vector<std::string>& entries() const { return entries_; }
    int selected() const { return option(DrillList); }

    std::vector<std::string> commands() const override { return {"search"}; }
    std::string output() const override;

  private:
    void onCommand(const std::string& command) override;

    std::vector<DrillSize> drills_;
    std::vector<std::string> entries_;
};

}  // namespace lathpad
