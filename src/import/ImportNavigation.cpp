/*
 * Opens each import window as a new top-level window shown at once, restores the competition
 * stored in the preferences, and ends the program when an import window closes and no other window
 * is left visible.
 */
#include "import/ImportNavigation.h"

#include "import/ImportSteps.h"
#include "import/frmImpElabora.h"
#include "import/frmImpInternet.h"
#include "import/frmImpSelezionaCartella.h"
#include "import/frmImporta.h"
#include "import/frmSelConcorso.h"
#include "platform/qt/Preferences.h"
#include "platform/qt/QtText.h"
#include "state/ModGlobal.h"
#include "trainer/Navigation.h"

#include <QApplication>
#include <QTimer>

namespace sq {

namespace {

template <typename W, typename... Args> QWidget* ShowNew(Args&&... args) {
    auto* window = new W(std::forward<Args>(args)...);
    window->show();
    return window;
}

} // namespace

QWidget* ShowImportWindow() {
    return ShowNew<frmImporta>();
}
QWidget* ShowFolderWindow() {
    return ShowNew<frmImpSelezionaCartella>();
}
QWidget* ShowDownloadWindow() {
    return ShowNew<frmImpInternet>();
}
QWidget* ShowConversionWindow(const std::filesystem::path& sourceFolder) {
    return ShowNew<frmImpElabora>(sourceFolder);
}
QWidget* ShowConcorsoWindow() {
    return ShowNew<frmSelConcorso>();
}

void ApplyStoredConcorso() {
    // The stored code is looked up among the competitions available in the list; an empty code, an
    // unreadable list or an unknown code leave g_sFileDati and g_sTitoloEdizione as they were.
    const std::string code = FromQString(GetSetting("CodConcorso", "").trimmed());
    if (code.empty()) {
        return;
    }
    ImportList list;
    std::string error;
    if (!LoadImportList(list, error)) {
        return;
    }
    for (const auto& c : AvailableConcorsi(list)) {
        if (c.Codice == code) {
            g_sFileDati = c.NomeFile;
            g_sTitoloEdizione = std::string(kTitoloEdizione) + " - " + c.Descrizione;
            return;
        }
    }
}

void ImportWindowClosed() {
    // Later, so that a window that opens the next one as it closes is not taken for the last.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Any visible top-level window keeps the program running.
            if (w->isVisible()) {
                return;
            }
        }
        EndProgram();
    });
}

} // namespace sq
