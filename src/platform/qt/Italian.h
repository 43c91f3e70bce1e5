// Italian labels for the standard buttons and dialogs (Sì/No, Annulla, Apri, Salva).
#pragma once

class QCoreApplication;

namespace sq {

// Loads Qt's own Italian translation; false when it is not installed.
bool LoadItalianTranslation(QCoreApplication& app);

} // namespace sq
