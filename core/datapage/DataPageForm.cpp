#include "datapage/DataPageForm.h"

#include <algorithm>

#include "base/Numbers.h"

namespace lathpad {

DataPageForm::DataPageForm(Ui& ui, FormContext formContext, DataPageShared& shared, Panes panes)
    : FormModel(ui, std::move(formContext)),
      shared_(shared),
      panes_(std::move(panes)),
      machineType_(context().MachineType),
      metric_(context().MetricUnits == 1) {
    for (int i = 0; i < MaxDataPageFields; ++i) addField(FieldKey(i));
    layout_ = DataPageLayoutFor(machineType_, metric_, shared_.RomVersion);

    caption_ = "Machining Data Information";
    if (metric_) caption_ += " in Metric";
    if (machineType_ == 5) caption_ += " RV= " + std::to_string(shared_.RomVersion);

    shared_.Cancelled = false;
    if (!layout_) return;

    block_ = ParseDataPageBlock(panes_[static_cast<std::size_t>(layout_->pane)], *layout_);
    for (int i = 0; i < MaxDataPageFields; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        shared_.Values[k] = k < block_.values.size() ? block_.values[k] : std::string{};
        shared_.Labels[k] = label(i);
    }
    shared_.CutOff = DataPageCutOffFrom(block_.values, machineType_);
    for (int i = 0; i < fieldCount(); ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const std::string& value = block_.values[k];
        setField(FieldKey(i), LeadingValue(value) == 0 && !layout_->defaults[k].empty()
                                  ? layout_->defaults[k]
                                  : value);
    }
}

const std::vector<std::pair<std::string, int>>& DataPageForm::RomVersionItems() {
    static const std::vector<std::pair<std::string, int>> items = {
        {"109 and below", 109}, {"112", 112}, {"115 and above", 115}};
    return items;
}

std::string DataPageForm::label(int index) const {
    if (!layout_ || index < 0 || index >= fieldCount()) return {};
    return layout_->captions[static_cast<std::size_t>(index)];
}

std::vector<std::string> DataPageForm::commands() const {
    std::vector<std::string> names = {OkCommand, CancelCommand};
    if (hasRomVersionMenu())
        for (const auto& [item, version] : RomVersionItems()) names.push_back(item);
    return names;
}

std::string DataPageForm::output() const { return accepted_ ? JoinPaths(panes_) : std::string{}; }

void DataPageForm::onLeave(const std::string& key) {
    std::string text = field(key);
    localize(text);
    setField(key, text);
}

void DataPageForm::onCommand(const std::string& command) {
    if (command == OkCommand) return close(true);
    if (command == CancelCommand) return close(false);
    for (const auto& [item, version] : RomVersionItems()) {
        if (command != item) continue;
        shared_.RomVersion = version;
        caption_ = "Machining Data Page RV " + std::to_string(version);
    }
}

std::vector<std::string> DataPageForm::valuesInCncForm() const {
    std::vector<std::string> values;
    for (int i = 0; i < MaxDataPageFields; ++i) {
        std::string text = field(FieldKey(i));
        std::replace(text.begin(), text.end(), ',', '.');
        values.push_back(text);
    }
    return values;
}

void DataPageForm::close(bool ok) {
    closed_ = true;
    const std::vector<std::string> values = valuesInCncForm();
    std::copy(values.begin(), values.end(), shared_.Values.begin());
    shared_.CutOffValue = DataPageCutOffValueFrom(values, machineType_);
    if (!ok) {
        shared_.Cancelled = true;
        return;
    }
    if (!layout_) return;
    // Machine type 5 writes in the format of the ROM version now in force.
    DataPageLayout layout = *DataPageLayoutFor(machineType_, metric_, shared_.RomVersion);
    std::vector<std::string> fieldValues(values.begin(), values.begin() + layout.fieldCount());
    panes_[static_cast<std::size_t>(layout.pane)] =
        RebuildDataPageText(block_, layout, fieldValues, machineType_);
    accepted_ = true;
}

}  // namespace lathpad
