#include "trainer/Main.h"

#include "import/ImportNavigation.h"
#include "platform/SystemLocale.h"
#include "platform/qt/Italian.h"
#include "platform/qt/QtMessageBox.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kHelp =
    "Uso: Studiaquiz [--importa | --concorso | --help]\n"
    "\n"
    "  (nessun argomento)  apre la finestra di impostazione del test\n"
    "  --importa           importa i file PDF ufficiali dei quesiti (da una cartella o da\n"
    "                      Internet) e ne crea le banche dati\n"
    "  --concorso          sceglie il concorso di cui usare la banca dati\n"
    "  --help              mostra questo aiuto\n";

} // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "";
    if (argc > 2 || (argc == 2 && std::strcmp(mode, "--importa") != 0 &&
                     std::strcmp(mode, "--concorso") != 0)) {
        const bool help = std::strcmp(mode, "--help") == 0 || std::strcmp(mode, "-h") == 0;
        std::fputs(kHelp, help ? stdout : stderr);
        return help ? 0 : 2;
    }
    QApplication app(argc, argv);
    sq::UseEnvironmentLocale();
    QApplication::setApplicationName("Studiaquiz");
    // The windows hand over to each other; the setup window ends the program when closed.
    QApplication::setQuitOnLastWindowClosed(false);
    sq::LoadItalianTranslation(app);
    sq::InstallQtMessageBoxes();
    sq::StartHooks hooks;
    hooks.chooseBank = sq::ApplyStoredConcorso;
    if (std::strcmp(mode, "--importa") == 0) {
        hooks.firstWindow = [] { sq::ShowImportWindow(); };
    } else if (std::strcmp(mode, "--concorso") == 0) {
        hooks.firstWindow = [] { sq::ShowConcorsoWindow(); };
    }
    if (!sq::Main(hooks)) {
        return 0;
    }
    return QApplication::exec();
}
