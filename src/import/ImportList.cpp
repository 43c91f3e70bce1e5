/*
 * Parses the import list line by line into an ImportList: blank and '#' lines are skipped, the
 * first word is the key and the trimmed rest is the value. The first line not understood sets
 * error to "file:line: riga non valida" and makes the load fail, with the entries read before it
 * left in list.
 */
#include "import/ImportList.h"

#include "bank/TextFields.h"
#include "platform/Places.h"
#include "platform/TextFile.h"

namespace sq {

namespace {

// A name of a file beside the program, never a path that leads elsewhere.
bool PlainName(std::string_view name) {
    // Rejects ".", ".." and any name with a slash or backslash, so "../x" or "a/b" cannot point
    // outside the program folder.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos;
}

} // namespace

bool LoadImportList(const std::filesystem::path& file, ImportList& list, std::string& error) {
    std::string content;
    if (!ReadWholeFile(file, content)) {
        error = "Impossibile leggere il file " + file.string();
        return false;
    }
    list = {};
    int number = 0;
    bool ok = true;
    ForEachLine(content, [&](std::string_view raw) {
        ++number;
        const std::string_view line = TrimBlanks(raw);
        // Once ok is false, later lines are ignored, so error names the first bad line.
        if (!ok || line.empty() || line[0] == '#') {
            return;
        }
        const auto blank = line.find_first_of(" \t");
        const std::string_view key = line.substr(0, blank);
        const std::string value(blank == std::string_view::npos ? std::string_view{}
                                                                : TrimBlanks(line.substr(blank)));
        if (key == "indirizzo") {
            list.indirizzo = value;
        } else if (key == "server") {
            list.server = value;
        } else if (key == "file" && PlainName(value)) {
            list.files.push_back({value});
        } else if (key == "concorso") {
            const auto first = value.find(';');
            // Needs two semicolons: "C1;Cultura;crc1.dat" gives code C1, description Cultura and
            // bank crc1.dat; any further semicolons stay in the bank name.
            const auto second = first == std::string::npos ? first : value.find(';', first + 1);
            if (second == std::string::npos ||
                !PlainName(TrimBlanks(std::string_view(value).substr(second + 1)))) {
                ok = false;
            } else {
                list.concorsi.push_back(
                    {std::string(TrimBlanks(value.substr(0, first))),
                     std::string(TrimBlanks(value.substr(first + 1, second - first - 1))),
                     std::string(TrimBlanks(value.substr(second + 1)))});
            }
        } else {
            ok = false;
        }
        if (!ok) {
            error = file.string() + ":" + std::to_string(number) + ": riga non valida";
        }
    });
    return ok;
}

bool LoadImportList(ImportList& list, std::string& error) {
    return LoadImportList(ShippedFolder() / kImportListName, list, error);
}

} // namespace sq
