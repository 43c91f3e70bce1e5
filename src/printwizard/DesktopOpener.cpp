#include "printwizard/DesktopOpener.h"

#include "printwizard/DocumentOutput.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace sq::wizard {

void InstallDesktopOpener() {
    SetDocumentOpener([](const std::filesystem::path& path) {
        return QDesktopServices::openUrl(
            QUrl::fromLocalFile(QString::fromStdString(path.string())));
    });
}

} // namespace sq::wizard
