// How the import windows follow each other. Each window opens the next one and closes itself;
// when an import window closes and no window of the program is left, the program ends. The
// competition chosen last becomes the trainer's bank at every start.
#pragma once

#include <filesystem>

class QWidget;

namespace sq {

QWidget* ShowImportWindow();   // frmImporta: the way to get the files
QWidget* ShowFolderWindow();   // frmImpSelezionaCartella
QWidget* ShowDownloadWindow(); // frmImpInternet
QWidget* ShowConversionWindow(const std::filesystem::path& sourceFolder); // frmImpElabora
QWidget* ShowConcorsoWindow();                                            // frmSelConcorso

// At start: a stored "CodConcorso" whose bank file lies in the program folder makes that
// bank, and its title, the edition's. Otherwise the shipped bank stays.
void ApplyStoredConcorso();

// Called by an import window that closes: ends the program once no window is left open.
void ImportWindowClosed();

} // namespace sq
