#pragma once
// Settings kept in memory: the command-line tool's store and the tests' store.

#include <map>
#include <string>

#include "base/Settings.h"

namespace lathpad {

class MemorySettingsStore : public SettingsStore {
  public:
    std::string read(std::string_view section, std::string_view key,
                     std::string_view defaultValue) const override;
    void write(std::string_view section, std::string_view key, std::string_view value) override;
    void remove(std::string_view section, std::string_view key) override;
    bool contains(std::string_view section, std::string_view key) const;

  private:
    std::map<std::pair<std::string, std::string>, std::string> values_;
};

}  // namespace lathpad
