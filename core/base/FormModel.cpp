#include "base/FormModel.h"

#include <algorithm>
#include <stdexcept>

#include "base/Numbers.h"

namespace lathpad {

namespace {
template <typename Table>
auto FindKey(Table& table, const std::string& key) {
    return std::find_if(table.begin(), table.end(),
                        [&](const auto& entry) { return entry.first == key; });
}
}  // namespace

bool FormModel::hasField(const std::string& key) const {
    return FindKey(fields_, key) != fields_.end();
}

const std::string& FormModel::field(const std::string& key) const {
    auto it = FindKey(fields_, key);
    if (it == fields_.end()) throw std::out_of_range("no field " + key);
    return it->second;
}

void FormModel::setField(const std::string& key, std::string text) {
    auto it = FindKey(fields_, key);
    if (it == fields_.end()) throw std::out_of_range("no field " + key);
    it->second = std::move(text);
}

void FormModel::enterField(const std::string& key, std::string text) {
    setField(key, std::move(text));
    onLeave(key);
}

int FormModel::option(const std::string& group) const {
    auto it = FindKey(options_, group);
    if (it == options_.end()) throw std::out_of_range("no option group " + group);
    return it->second;
}

void FormModel::chooseOption(const std::string& group, int index) {
    const auto count = static_cast<long long>(listItems(group).size());
    if (count > 0 && (index < -1 || index >= count))
        throw std::out_of_range(group + " has no option " + std::to_string(index) +
                                " (choose 0 to " + std::to_string(count - 1) + ")");
    setOptionValue(group, index);
    onOption(group);
}

bool FormModel::run(const std::string& command) {
    auto names = commands();
    if (std::find(names.begin(), names.end(), command) == names.end()) return false;
    onCommand(command);
    return true;
}

void FormModel::addField(std::string key, std::string text) {
    fields_.emplace_back(std::move(key), std::move(text));
}

void FormModel::addOption(std::string group, int index) {
    options_.emplace_back(std::move(group), index);
}

void FormModel::setOptionValue(const std::string& group, int index) {
    auto it = FindKey(options_, group);
    if (it == options_.end()) throw std::out_of_range("no option group " + group);
    it->second = index;
}

void FormModel::setContext(FormContext context) {
    context_ = std::move(context);
    onContextChanged();
}

double FormModel::readNumber(std::string text) const {
    return ReadNumber(text, context_.DecimalSeparator);
}

std::string FormModel::formatNumber(double value, std::string_view pattern) const {
    return FormatNumber(value, pattern, context_.DecimalSeparator);
}

void FormModel::localize(std::string& text) const {
    LocalizeNumberText(text, context_.DecimalSeparator);
}

}  // namespace lathpad
