#pragma once
// The per-user settings store: QSettings in INI format, organisation and application
// "LATHPAD", one group per section. LATHPAD_SETTINGS (a file path) redirects it, for
// tests and portable use.

#include <QSettings>
#include <memory>

#include "base/Settings.h"

namespace lathpad {

class QtSettingsStore : public SettingsStore {
  public:
    QtSettingsStore();

    std::string read(std::string_view section, std::string_view key,
                     std::string_view defaultValue) const override;
    void write(std::string_view section, std::string_view key, std::string_view value) override;
    void remove(std::string_view section, std::string_view key) override;
    // Writes pending changes to disk and re-reads what other instances wrote.
    void sync();

  private:
    std::unique_ptr<QSettings> settings_;
};

// The store shared by every window of the program.
QtSettingsStore& AppSettingsStore();

}  // namespace lathpad
