#include "calc/DrillChartForm.h"

#include "base/Text.h"
#include "calc/CalcCommon.h"

namespace lathpad {

std::vector<DrillSize> ParseDrillSizes(std::string_view bytes) {
    std::vector<DrillSize> drills;
    for (std::string_view line : SplitLines(bytes)) {
        std::vector<std::string> parts = SplitFields(line, ",");
        if (parts.size() < 2) continue;
        DrillSize drill{TrimBlanks(parts[0]), ReadEitherSeparator(TrimBlanks(parts[1]))};
        if (drill.size > 0) drills.push_back(std::move(drill));
    }
    return drills;
}

std::string DrillChartEntry(const DrillSize& drill) {
    std::string entry = "|" + drill.name;
    if (drill.name.size() < 5) entry.append(5 - drill.name.size(), ' ');
    if (drill.size >= 0) entry += ' ';
    return entry + PlainNumber(drill.size);
}

int FindDrillIndex(const std::vector<DrillSize>& drills, double size) {
    int reached = 0;
    const int count = static_cast<int>(drills.size());
    while (reached < count && size > drills[static_cast<std::size_t>(reached)].size) ++reached;
    return reached - 1;
}

DrillChartForm::DrillChartForm(Ui& ui, FormContext formContext)
    : FormModel(ui, std::move(formContext)) {
    addOption(DrillList, -1);
    load();
}

bool DrillChartForm::load() {
    drills_.clear();
    entries_.clear();
    setOptionValue(DrillList, -1);
    CalcDataFile file = ReadCalcDataFile(context().AppFolder, DataFileName);
    if (file.status != CalcDataFile::Status::Ok) {
        ui().inform("The drill data file is missing! " + file.path, ProgramTitle);
        return false;
    }
    drills_ = ParseDrillSizes(file.bytes);
    for (const DrillSize& drill : drills_) entries_.push_back(DrillChartEntry(drill));
    return true;
}

void DrillChartForm::search() {
    std::optional<std::string> answer = ui().input("Enter the decimal size", ProgramTitle, "");
    if (!answer) return;
    const double size = ReadEitherSeparator(*answer);
    if (!(size > 0)) return;
    // The file is read afresh, as a shop may have edited it while the chart was open.
    if (!load()) return;
    setOptionValue(DrillList, FindDrillIndex(drills_, size));
}

std::string DrillChartForm::output() const {
    const int index = selected();
    if (index < 0 || index >= static_cast<int>(entries_.size())) return {};
    return entries_[static_cast<std::size_t>(index)];
}

void DrillChartForm::onCommand(const std::string& command) {
    if (command == "search") search();
}

}  // namespace lathpad
