/*
 * Downloads each file of the import list into a folder, opening a fresh connection per file and
 * reporting progress through the two callbacks. The first failed step ends the run with a message
 * naming the file and the step that failed.
 */
#include "import/ImportDownload.h"

#include "netutil/NTDownloadRequest.h"
#include "netutil/NTGlobal.h"
#include "platform/TextFile.h"

namespace sq {

std::filesystem::path DocFolder() {
    return NTGlobal::BuildWorkPath("Doc");
}

DownloadOutcome DownloadExpectedFiles(const ImportList& list, const std::filesystem::path& folder,
                                      const std::function<void(int k)>& onFile,
                                      const std::function<void(int k)>& onDone) {
    DownloadOutcome outcome;
    int k = 0;
    for (const auto& file : list.files) {
        ++k;
        if (onFile) {
            onFile(k);
        }
        NTDownloadRequest request;
        if (!request.Connect(list.server, "")) {
            outcome.message =
                "Errore in download del file " + file.NomeFile + " (DL.Connect failed)";
            return outcome;
        }
        std::string response;
        // The request path is kBachecaPath followed by the bare file name from the list.
        if (!request.Execute(kBachecaPath + file.NomeFile, response, "GET", false)) {
            outcome.message =
                "Errore in download del file " + file.NomeFile + " (DL.Execute failed)";
            return outcome;
        }
        std::string error;
        if (!WriteFileAtomically(folder / file.NomeFile, response, &error)) {
            outcome.message = "Errore in download del file " + file.NomeFile + " (" + error + ")";
            return outcome;
        }
        // Disconnect is reached only once the file is written.
        request.Disconnect();
        if (onDone) {
            onDone(k);
        }
    }
    // Set only after every file; an empty list gives ok with no request made.
    outcome.ok = true;
    return outcome;
}

} // namespace sq
