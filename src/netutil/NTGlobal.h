// The utility object of the trainer: path, string-slicing, folder and URL helpers. One instance
// is shared by the program; the trainer creates it at start-up and calls InitTessera. The
// helpers need no state, so they are static and can be called with or without the instance.
// Texts are Windows-1252 bytes; positions are 1-based.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace sq {

class NTGlobal {
public:
    // A new instance registers itself as the shared one; releasing it unregisters it.
    NTGlobal();
    ~NTGlobal();
    NTGlobal(const NTGlobal&) = delete;
    NTGlobal& operator=(const NTGlobal&) = delete;

    void InitTessera();
    // The shared instance, or null before one is created.
    static NTGlobal* Shared();

    // The program folder joined with Subdir ("/" and "\" both separate its levels).
    static std::filesystem::path BuildWorkPath(const std::string& Subdir);

    // Whether s begins / ends with p, ignoring case.
    static bool NTIniziaCon(std::string_view s, std::string_view p);
    static bool NTFinisceCon(std::string_view s, std::string_view p);

    // The characters from Inizio to Fine inclusive (1-based), clipped to the text.
    static std::string NTSubStr(std::string_view Stringa, long Inizio, long Fine);

    // The text between the first LeftBound and the first RightBound after it; an empty bound
    // stands for the start or the end of the text. Empty when a bound is not found.
    static std::string NTDelimitedStr(std::string_view Stringa, std::string_view LeftBound,
                                      std::string_view RightBound, bool CaseSensitive);

    // Creates every missing level of Path ("/" and "\" both separate levels); true when the
    // folder exists at the end. Errors on the way are ignored.
    static bool FSEnsureFolder(const std::string& Path);

    // The text before the first NUL character, trailing blanks removed (the whole text, trimmed,
    // when it holds no NUL).
    static std::string NTStripNullTerminator(std::string_view szInput);

    // "http://host/a/b" gives "host" (empty when no "/" follows the host); an https address
    // keeps its scheme, "https://host", so that Connect uses TLS with it.
    static std::string NomeServerDaURL(std::string_view URL);
    // "http://host/a/b" gives "/a/b"; "/" when the address names no resource.
    static std::string PathRisorsaDaURL(std::string_view URL);

    // The whole response of a GET of URL, or an empty string on any failure.
    static std::string LeggiURL(const std::string& URL);
};

} // namespace sq
