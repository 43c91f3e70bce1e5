/*
 * Keeps the wizard's settings for one run as globals with their default values, and can reset them
 * to those defaults. It also splits the one command-line argument into a shuffle flag and a
 * hand-off path, and turns that path into a file location.
 */
#include "printwizard/WizardState.h"

#include "platform/Places.h"

namespace sq::wizard {

std::string g_sNomeFile;
bool g_bShuffle = false;
int g_nFormato = 0;
bool g_bMostraArgomenti = true;
bool g_bMostraCodici = true;
bool g_bMostraDifficolta = true;
std::shared_ptr<CStampatest> g_oStampatest;

void ResetWizardState() {
    g_sNomeFile.clear();
    g_bShuffle = false;
    g_nFormato = 0;
    g_bMostraArgomenti = g_bMostraCodici = g_bMostraDifficolta = true;
    g_oStampatest.reset();
}

namespace {

std::string_view Trim(std::string_view text) {
    // Only spaces are removed; tabs and other blanks stay.
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

CommandLine ParseCommandLine(std::string_view raw) {
    CommandLine line;
    // Emptiness is judged on the whole trimmed text, so "*" alone is not empty: it gives shuffle
    // on and an empty file name.
    line.empty = Trim(raw).empty();
    // The star counts only as the very first character. "*a.txt " gives shuffle and "a.txt", while
    // " *a.txt" gives no shuffle and "*a.txt".
    if (!raw.empty() && raw.front() == '*') {
        line.shuffle = true;
        line.nomeFile = std::string(Trim(raw.substr(1)));
    } else {
        line.nomeFile = std::string(Trim(raw));
    }
    return line;
}

std::filesystem::path HandOffFilePath(const std::string& nomeFile) {
    // Only the platform's preferred separator is looked for, so on Windows a name with only
    // forward slashes is still joined to the program folder.
    if (nomeFile.find(std::filesystem::path::preferred_separator) != std::string::npos) {
        return nomeFile;
    }
    return ProgramPath(nomeFile);
}

} // namespace sq::wizard
