#include "platform/qt/Preferences.h"

#include <QSettings>

namespace sq {

namespace {
constexpr const char* kApplication = "StudiaQuiz";
constexpr const char* kSection = "VRX2010";
} // namespace

QString GetSetting(const QString& key, const QString& defaultValue) {
    QSettings settings(kApplication, kApplication);
    settings.beginGroup(kSection);
    return settings.value(key, defaultValue).toString();
}

void SaveSetting(const QString& key, const QString& value) {
    QSettings settings(kApplication, kApplication);
    settings.beginGroup(kSection);
    settings.setValue(key, value);
}

} // namespace sq
