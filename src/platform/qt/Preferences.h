// Per-user preferences, as text values under the application "StudiaQuiz", section
// "VRX2010". They live in the user's configuration folder (QSettings' native place);
// tests point XDG_CONFIG_HOME elsewhere.
#pragma once

#include <QString>

namespace sq {

QString GetSetting(const QString& key, const QString& defaultValue);
void SaveSetting(const QString& key, const QString& value);

} // namespace sq
