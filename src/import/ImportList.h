// What the import needs to know of the publication, kept in a small plain file beside the
// program ("importa.lst") rather than in code: the publisher's page shown to the user, the
// server the files come from, the expected PDF files and the competitions they make.
//
// One entry a line, '#' starts a comment:
//   indirizzo http://...          the page shown to the user
//   server    host[:port]         where the files are downloaded from
//   file      NAME.pdf            an expected file, in download and conversion order
//   concorso  CODE;DESCRIPTION;BANK   a competition and the bank file it becomes
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sq {

struct cFileQuiz {
    std::string NomeFile;
};

struct cConcorso {
    std::string Codice;
    std::string Descrizione;
    std::string NomeFile; // the bank file, in the program folder
};

struct ImportList {
    std::string indirizzo;
    std::string server;
    std::vector<cFileQuiz> files;
    std::vector<cConcorso> concorsi;
};

inline constexpr const char* kImportListName = "importa.lst";

// False, with `error`, when the file cannot be read or a line is not understood.
bool LoadImportList(const std::filesystem::path& file, ImportList& list, std::string& error);

// The list beside the program.
bool LoadImportList(ImportList& list, std::string& error);

} // namespace sq
