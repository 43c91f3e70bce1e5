#include "trainer/Main.h"

#include "netutil/NTGlobal.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Places.h"
#include "platform/ProgramFolder.h"
#include "shell/ModThemes.h"
#include "state/ModGlobal.h"
#include "trainer/Navigation.h"

namespace sq {

bool DataFileExists() {
    return g_oFileSystem->FileExists(BankPath(g_sFileDati));
}

bool Main(const StartHooks& hooks) {
    g_oFileSystem = std::make_shared<cFileSystem>();
    g_oNTGlobal = std::make_shared<NTGlobal>();
    g_oNTGlobal->InitTessera();
    CaricaTemi();
    g_sTitoloEdizione = kTitoloEdizione;
    g_sFileDati = kFileDati;
    if (hooks.chooseBank) {
        hooks.chooseBank();
    }
    if (hooks.firstWindow) {
        // The import and the competition choice make banks: they need none to start.
        hooks.firstWindow();
        return true;
    }
    if (DataFileExists()) {
        ShowSetupWindow();
        return true;
    }
    ShowMessage({"Errore in lettura del file di dati. Effettuare nuovamente l'installazione.",
                 "Attenzione!", MessageIcon::Error, MessageButtons::Ok, MessageAnswer::Ok});
    return false;
}

} // namespace sq
