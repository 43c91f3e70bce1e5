// The open and save dialogs of the windows, behind a seam: tests script the file name that
// the user "chooses" and read what was asked. Cancelling gives an empty path.
#pragma once

#include <QString>
#include <filesystem>
#include <functional>

class QWidget;

namespace sq {

struct FileDialogRequest {
    bool save = false;
    QString title;
    QString filter; // as the windows write it: "Description (*.ext)|*.ext|"
};

using FileDialogHandler = std::function<std::filesystem::path(const FileDialogRequest&)>;

std::filesystem::path AskFileName(QWidget* parent, const FileDialogRequest& request);

// Installs a replacement (an empty one restores the real dialogs); returns the old one.
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);

// "Test in sospeso (*.test)|*.test|" as Qt writes filters: "Test in sospeso (*.test)".
QString QtFilter(const QString& filter);

} // namespace sq
