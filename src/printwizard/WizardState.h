// The print wizard's settings for one run: what the command line says, the user's choices on
// the pages and the builder. Nothing of it is kept between runs.
#pragma once

#include "printwizard/CStampatest.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace sq::wizard {

inline constexpr const char* kProductTitle = "StampatestVrx2010";

extern std::string g_sNomeFile; // the hand-off path as given, trimmed
extern bool g_bShuffle;         // shuffle the answers of every question
extern int g_nFormato;          // 0 none chosen yet, 1 "Su più righe", 2 "Su più colonne"
extern bool g_bMostraArgomenti;
extern bool g_bMostraCodici;
extern bool g_bMostraDifficolta;
extern std::shared_ptr<CStampatest> g_oStampatest;

// Everything back to the state of a fresh run.
void ResetWizardState();

struct CommandLine {
    bool empty = true; // blanks only: the program ends before any window
    std::string nomeFile;
    bool shuffle = false;
};

// The one argument of the wizard: a "*" as its very first character (before any trimming)
// asks for shuffled answers; the rest, trimmed, is the hand-off path.
CommandLine ParseCommandLine(std::string_view raw);

// A path without a folder separator names a file in the program folder.
std::filesystem::path HandOffFilePath(const std::string& nomeFile);

} // namespace sq::wizard
