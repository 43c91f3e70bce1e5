#include "trainer/Main.h"

#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "shell/ModThemes.h"
#include "state/ModGlobal.h"
#include "trainer/Navigation.h"

namespace sq {

bool DataFileExists() {
    return g_oFileSystem->FileExists(ProgramFolder() / g_sFileDati);
}

bool Main() {
    g_oFileSystem = std::make_shared<cFileSystem>();
    CaricaTemi();
    g_sTitoloEdizione = kTitoloEdizione;
    g_sFileDati = kFileDati;
    if (DataFileExists()) {
        ShowSetupWindow();
        return true;
    }
    ShowMessage({"Errore in lettura del file di dati. Effettuare nuovamente l'installazione.",
                 "Attenzione!", MessageIcon::Error, MessageButtons::Ok, MessageAnswer::Ok});
    return false;
}

} // namespace sq
