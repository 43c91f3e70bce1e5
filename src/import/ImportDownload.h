// Downloading the expected files from the publisher's server into the "Doc" folder, one
// request after the other, each file written as it came.
#pragma once

#include "import/ImportList.h"

#include <filesystem>
#include <functional>
#include <string>

namespace sq {

// The folder "Doc" in the program folder.
std::filesystem::path DocFolder();

inline constexpr const char* kBachecaPath = "/binary/Intranet/bacheca/";

struct DownloadOutcome {
    bool ok = false;
    std::string message; // Windows-1252; what to tell the user when not ok
};

// GETs every expected file from `list.server` into `folder`, telling `onFile(k)` before file k
// and `onDone(k)` after it. Stops at the first failure; a file that failed is not written.
DownloadOutcome DownloadExpectedFiles(const ImportList& list, const std::filesystem::path& folder,
                                      const std::function<void(int k)>& onFile,
                                      const std::function<void(int k)>& onDone);

} // namespace sq
