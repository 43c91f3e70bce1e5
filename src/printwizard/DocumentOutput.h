// Where the printed test goes: the document is not saved by the user's choice, so it is
// written to a new file in a private folder of this run under the temporary folder, never over
// another file, and then opened with the desktop's word processor.
#pragma once

#include "printwizard/DocxWriter.h"

#include <filesystem>
#include <functional>

namespace sq::wizard {

// The document was written but no program could open it.
class DocumentNotOpened : public DocumentError {
public:
    explicit DocumentNotOpened(std::filesystem::path path)
        : DocumentError(kErrNoWordProcessor, "nessun programma ha aperto il documento"),
          path_(std::move(path)) {}
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// "Stampatest <date> <time>.docx" in this run's folder, created when first asked for; a name
// already taken gets " (2)", " (3)" ... Raises DocumentError when nothing can be written.
std::filesystem::path SaveNewDocument(const DocxWriter& writer);

// Opens a file with the desktop's default program; false when none could.
using DocumentOpenerFn = std::function<bool(const std::filesystem::path&)>;
bool OpenDocument(const std::filesystem::path& path);
// Installs the opener (the windows install the desktop's; tests a recorder); returns the old.
DocumentOpenerFn SetDocumentOpener(DocumentOpenerFn opener);

// What showing a finished document does: save it anew and open it; DocumentNotOpened when
// no program opens it.
void SaveAndOpenDocument(const DocxWriter& writer);

// Tests: the folder of this run, so they can look at what was written or point it elsewhere.
std::filesystem::path RunFolder();
void SetRunFolder(const std::filesystem::path& folder);

} // namespace sq::wizard
