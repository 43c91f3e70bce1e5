// Per-user preferences, as text values under the application "StudiaQuiz", section
// "VRX2010". They live in the user's configuration folder (QSettings' native place);
// tests point XDG_CONFIG_HOME elsewhere.
#pragma once

#include <QString>
#include <memory>

class QSettings;

namespace sq {

// The preferences held open for a batch of reads and writes. What is written reaches the disk
// once, when the object goes: every settings object flushes its file when destroyed, so one
// per value meant a file write (and its flushes) per value.
class Preferences {
public:
    Preferences();
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    QString Get(const QString& key, const QString& defaultValue) const;
    void Set(const QString& key, const QString& value);

private:
    std::unique_ptr<QSettings> settings_;
};

// One value on its own.
QString GetSetting(const QString& key, const QString& defaultValue);
void SaveSetting(const QString& key, const QString& value);

} // namespace sq
