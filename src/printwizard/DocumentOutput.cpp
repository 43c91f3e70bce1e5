/*
 * Saves the finished document under a fresh, timestamped name in a per-run folder and hands the
 * path to an installable opener. The folder and the opener live in function-local statics that
 * every call shares. RunFolder makes the folder on first demand unless a test has set one first.
 * SaveNewDocument relies on DocxWriter::SaveAs refusing an existing file, so a name taken between
 * the check and the write is skipped rather than overwritten.
 */
#include "printwizard/DocumentOutput.h"

#include "platform/Clock.h"
#include "platform/Cp1252.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>

namespace sq::wizard {

namespace {

// The run folder and the opener are built on first use and then shared by every caller in the
// process.
std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

DocumentOpenerFn& Opener() {
    static DocumentOpenerFn opener;
    return opener;
}

// A folder only this user can enter, so that no one else can put a file under the name the
// word processor is about to open.
std::filesystem::path MakeRunFolder() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        base = "/tmp";
    }
    std::string pattern = (base / "stampatest-XXXXXX").string();
    // mkdtemp replaces the trailing Xs in place and creates a folder that only its owner can
    // enter.
    if (!::mkdtemp(pattern.data())) {
        throw DocumentError(75,
                            "impossibile creare una cartella in " + Utf8ToCp1252(base.string()));
    }
    return pattern;
}

std::string Stamp() {
    const std::time_t t = std::chrono::system_clock::to_time_t(Clock::Now());
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[64];
    // Dots in the time keep colons out of the file name.
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H.%M.%S", &local);
    return buffer;
}

} // namespace

std::filesystem::path RunFolder() {
    if (Folder().empty()) {
        Folder() = MakeRunFolder();
    }
    return Folder();
}

void SetRunFolder(const std::filesystem::path& folder) {
    Folder() = folder;
}

std::filesystem::path SaveNewDocument(const DocxWriter& writer) {
    const std::filesystem::path folder = RunFolder();
    const std::string stem = "Stampatest " + Stamp();
    // Up to 999 names are tried: the bare stem first, then " (2)" onward.
    for (int n = 1; n < 1000; ++n) {
        const std::filesystem::path path =
            folder / (stem + (n == 1 ? std::string() : " (" + std::to_string(n) + ")") + ".docx");
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) {
            continue;
        }
        try {
            writer.SaveAs(path);
            return path;
        } catch (const DocumentError& e) {
            // The name is still free, so the write itself failed; moving on to another name would
            // not help.
            if (!std::filesystem::exists(path, ec)) {
                throw;
            }
            // Taken in the meantime: try the next name.
        }
    }
    throw DocumentError(58, "nessun nome libero in " + Utf8ToCp1252(folder.string()));
}

bool OpenDocument(const std::filesystem::path& path) {
    return Opener() && Opener()(path);
}

DocumentOpenerFn SetDocumentOpener(DocumentOpenerFn opener) {
    return std::exchange(Opener(), std::move(opener));
}

void SaveAndOpenDocument(const DocxWriter& writer) {
    const std::filesystem::path path = SaveNewDocument(writer);
    if (!OpenDocument(path)) {
        throw DocumentNotOpened(path);
    }
}

} // namespace sq::wizard
