/*
 * Reads and writes text values through one QSettings per Preferences object. The object opens
 * organisation and application "StudiaQuiz" and enters the section group once at construction, so
 * every key lives inside that group. GetSetting and SaveSetting each use a temporary object for a
 * single value.
 */
#include "platform/qt/Preferences.h"

#include <QSettings>

namespace sq {

namespace {
constexpr const char* kApplication = "StudiaQuiz";
constexpr const char* kSection = "VRX2010";
} // namespace

Preferences::Preferences() : settings_(std::make_unique<QSettings>(kApplication, kApplication)) {
    settings_->beginGroup(kSection);
}

Preferences::~Preferences() = default;

QString Preferences::Get(const QString& key, const QString& defaultValue) const {
    return settings_->value(key, defaultValue).toString();
}

void Preferences::Set(const QString& key, const QString& value) {
    settings_->setValue(key, value);
}

QString GetSetting(const QString& key, const QString& defaultValue) {
    return Preferences().Get(key, defaultValue);
}

void SaveSetting(const QString& key, const QString& value) {
    Preferences().Set(key, value);
}

} // namespace sq
