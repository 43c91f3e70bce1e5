#include "printwizard/DesktopOpener.h"

#include "printwizard/DocumentOutput.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QUrl>

namespace sq::wizard {

namespace {

QString Ask(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// Without a desktop environment the desktop's opener starts a helper that fails later, out of
// sight, when no program takes the file; asking the same helper first for a default
// application lets the wizard tell the user where the document is.
bool DesktopHasProgramFor(const QString& file) {
    const QString xdgMime = QStandardPaths::findExecutable("xdg-mime");
    if (xdgMime.isEmpty()) {
        return true; // no way to ask: leave it to the opener
    }
    QString type = Ask(xdgMime, {"query", "filetype", file});
    if (type.isEmpty()) {
        type = "application/vnd.openxmlformats-officedocument.wordprocessingml.document";
    }
    return !Ask(xdgMime, {"query", "default", type}).isEmpty();
}

} // namespace

void InstallDesktopOpener() {
    SetDocumentOpener([](const std::filesystem::path& path) {
        const QString file = QString::fromStdString(path.string());
        return DesktopHasProgramFor(file) && QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    });
}

} // namespace sq::wizard
