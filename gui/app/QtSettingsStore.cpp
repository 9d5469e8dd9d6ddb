#include "app/QtSettingsStore.h"

#include <QString>

#include "app/QtUi.h"

namespace lathpad {

namespace {
QString KeyPath(std::string_view section, std::string_view key) {
    return ToQt(section) + "/" + ToQt(key);
}
}  // namespace

QtSettingsStore::QtSettingsStore() {
    QByteArray redirected = qgetenv("LATHPAD_SETTINGS");
    if (!redirected.isEmpty()) {
        settings_ =
            std::make_unique<QSettings>(QString::fromLocal8Bit(redirected), QSettings::IniFormat);
    } else {
        settings_ = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                "LATHPAD", "LATHPAD");
    }
}

std::string QtSettingsStore::read(std::string_view section, std::string_view key,
                                  std::string_view defaultValue) const {
    QVariant value = settings_->value(KeyPath(section, key));
    if (!value.isValid()) return std::string(defaultValue);
    return FromQt(value.toString());
}

void QtSettingsStore::write(std::string_view section, std::string_view key,
                            std::string_view value) {
    settings_->setValue(KeyPath(section, key), ToQt(value));
}

void QtSettingsStore::remove(std::string_view section, std::string_view key) {
    settings_->remove(KeyPath(section, key));
}

void QtSettingsStore::sync() { settings_->sync(); }

QtSettingsStore& AppSettingsStore() {
    static QtSettingsStore store;
    return store;
}

}  // namespace lathpad
