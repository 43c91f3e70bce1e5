/*
 * Wraps the open and save dialogs behind a handler kept in a function-local static. AskFileName
 * calls that handler when one is set; otherwise it shows the real Qt dialog with the filter
 * rewritten into Qt's form. SetFileDialogHandler swaps in a new handler and returns the previous
 * one.
 */
#include "platform/qt/FileDialog.h"

#include <QFileDialog>

namespace sq {

namespace {
FileDialogHandler& Replacement() {
    static FileDialogHandler handler;
    return handler;
}
} // namespace

QString QtFilter(const QString& filter) {
    const QStringList parts = filter.split('|', Qt::SkipEmptyParts);
    QStringList descriptions;
    // The pieces alternate between description and pattern, so the even indexes are the
    // descriptions, which already carry their pattern. For example, "A (*.a)|*.a|B (*.b)|*.b|"
    // becomes "A (*.a);;B (*.b)".
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        descriptions << parts[i];
    }
    return descriptions.join(";;");
}

std::filesystem::path AskFileName(QWidget* parent, const FileDialogRequest& request) {
    if (Replacement()) {
        return Replacement()(request);
    }
    // The name starts empty; no extension is added and nothing is asked before overwriting.
    const QString name = request.save
                             ? QFileDialog::getSaveFileName(parent, request.title, QString(),
                                                            QtFilter(request.filter), nullptr,
                                                            QFileDialog::DontConfirmOverwrite)
                             : QFileDialog::getOpenFileName(parent, request.title, QString(),
                                                            QtFilter(request.filter));
    // A cancelled dialog returns an empty QString, so the path is empty.
    return std::filesystem::path(name.toStdString());
}

FileDialogHandler SetFileDialogHandler(FileDialogHandler handler) {
    FileDialogHandler old = std::move(Replacement());
    Replacement() = std::move(handler);
    return old;
}

} // namespace sq
