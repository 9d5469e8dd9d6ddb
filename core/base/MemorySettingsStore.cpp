#include "base/MemorySettingsStore.h"

namespace lathpad {

std::string MemorySettingsStore::read(std::string_view section, std::string_view key,
                                      std::string_view defaultValue) const {
    auto it = values_.find({std::string(section), std::string(key)});
    return it == values_.end() ? std::string(defaultValue) : it->second;
}

void MemorySettingsStore::write(std::string_view section, std::string_view key,
                                std::string_view value) {
    values_[{std::string(section), std::string(key)}] = std::string(value);
}

void MemorySettingsStore::remove(std::string_view section, std::string_view key) {
    values_.erase({std::string(section), std::string(key)});
}

bool MemorySettingsStore::contains(std::string_view section, std::string_view key) const {
    return values_.count({std::string(section), std::string(key)}) > 0;
}

}  // namespace lathpad
