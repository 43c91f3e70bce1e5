#include "shell/PrintHandOff.h"

#include "bank/cQuesiti.h"
#include "platform/Cp1252.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Places.h"
#include "platform/ProgramFolder.h"
#include "shell/SessionFile.h"
#include "state/ModGlobal.h"

#include <cstdlib>
#include <unistd.h>

namespace sq {

std::filesystem::path HandOffFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    std::filesystem::path base;
    if (runtime && std::filesystem::path(runtime).is_absolute() &&
        std::filesystem::is_directory(runtime, ec)) {
        base = runtime;
    } else {
        base = g_oFileSystem->GetTempFolder();
    }
    return base / ("studiaquiz-" + std::to_string(::geteuid()));
}

std::filesystem::path HandOffPath() {
    return HandOffFolder() / "miprint.tmp";
}

void HandOffTest() {
    if (g_oQuesiti && g_oQuesiti->Count() > kMaxQuesitiStampa) {
        ShowMessage({"E' possibile stampare solo fino a 1000 quesiti per volta.", "Attenzione!",
                     MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok});
        return;
    }
    std::string error;
    if (!MakePrivateFolder(HandOffFolder(), &error)) {
        // Nothing is pending: the wizard must not read a file we could not place safely.
        ShowMessage(
            {"Errore inaspettato nella registrazione della sessione: " + Utf8ToCp1252(error) + ".",
             "Studiaquiz", MessageIcon::Error, MessageButtons::Ok, MessageAnswer::Ok});
        return;
    }
    SaveSessionFile(HandOffPath(), 0);
    g_bStampaInAttesa = true;
}

ProcessRequest WizardLaunch() {
    const std::string path = HandOffPath().string();
    return {ProgramPath(kWizardProgram), {g_bDontMixAnswers ? path : "*" + path}};
}

void LaunchPendingPrint() {
    if (!g_bStampaInAttesa) {
        return;
    }
    g_bStampaInAttesa = false;
    std::string error;
    if (!StartDetached(WizardLaunch(), error)) {
        ShowMessage({"Impossibile avviare il programma di stampa " + std::string(kWizardProgram) +
                         ": " + Utf8ToCp1252(error) + ".",
                     "Studiaquiz", MessageIcon::Error, MessageButtons::Ok, MessageAnswer::Ok});
    }
}

} // namespace sq
