// What the import windows decide, apart from the windows: which expected files a folder
// lacks and how that is told, converting the expected files one after the other with the
// messages the user gets, how a finished import is summed up, and which competitions have a
// bank to choose.
#pragma once

#include "import/ImportChain.h"
#include "import/ImportList.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace sq {

// The expected files that `folder` does not hold, in list order.
std::vector<std::string> MissingFiles(const std::filesystem::path& folder, const ImportList& list);
// The warning that lists them, one "  - " line each.
std::string MissingFilesMessage(const std::vector<std::string>& missing);

struct ConversionOutcome {
    bool ok = false;
    std::string message; // Windows-1252; what to tell the user when not ok
    std::vector<ConvertedFile> converted;
};

// Converts every expected file of `source` into "temp<k>.bin" in `conversionFolder`, in list
// order, telling `onFile(k, name)` before each. Stops at the first failure.
ConversionOutcome
ConvertExpectedFiles(const ImportList& list, const std::filesystem::path& source,
                     const std::filesystem::path& conversionFolder,
                     const std::function<void(int k, const std::string& name)>& onFile);

// The faults of a finished import, for a message box; empty when there are none. At most
// `limit` faults are listed, and how many more there are.
std::string ReportMessage(const ChainReport& report, std::size_t limit = 15);

// The competitions of the list whose bank file is there (the user's import or a shipped one).
std::vector<cConcorso> AvailableConcorsi(const ImportList& list);

} // namespace sq
