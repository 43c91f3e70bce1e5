#include "netutil/NTGlobal.h"

#include "netutil/CurlTransfer.h"
#include "platform/Cp1252.h"
#include "platform/Places.h"

#include <algorithm>
#include <system_error>

namespace sq {

namespace {

NTGlobal*& SharedInstance() {
    static NTGlobal* instance = nullptr;
    return instance;
}

bool SameChar(char a, char b, bool caseSensitive) {
    if (caseSensitive) {
        return a == b;
    }
    return FoldCaseCp1252(static_cast<unsigned char>(a)) ==
           FoldCaseCp1252(static_cast<unsigned char>(b));
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return SameChar(x, y, false); });
}

// Position of the first `what` in `text` at or after `from`, or npos.
std::size_t Find(std::string_view text, std::string_view what, std::size_t from,
                 bool caseSensitive) {
    if (from > text.size()) {
        return std::string_view::npos;
    }
    if (caseSensitive) {
        return text.find(what, from);
    }
    const auto it =
        std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), what.begin(),
                    what.end(), [](char x, char y) { return SameChar(x, y, false); });
    return it == text.end() && !what.empty() ? std::string_view::npos
                                             : static_cast<std::size_t>(it - text.begin());
}

// Every "/" and "\" becomes the native separator.
std::string NativeSeparators(std::string text) {
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

} // namespace

NTGlobal::NTGlobal() {
    SharedInstance() = this;
}

NTGlobal::~NTGlobal() {
    if (SharedInstance() == this) {
        SharedInstance() = nullptr;
    }
}

void NTGlobal::InitTessera() {
    SharedInstance() = this;
}

NTGlobal* NTGlobal::Shared() {
    return SharedInstance();
}

std::filesystem::path NTGlobal::BuildWorkPath(const std::string& Subdir) {
    return UserFilePath(NativeSeparators(Subdir));
}

bool NTGlobal::NTIniziaCon(std::string_view s, std::string_view p) {
    return s.size() >= p.size() && EqualNoCase(s.substr(0, p.size()), p);
}

bool NTGlobal::NTFinisceCon(std::string_view s, std::string_view p) {
    return s.size() >= p.size() && EqualNoCase(s.substr(s.size() - p.size()), p);
}

std::string NTGlobal::NTSubStr(std::string_view Stringa, long Inizio, long Fine) {
    const long length = static_cast<long>(Stringa.size());
    const long first = std::max(Inizio, 1L);
    const long last = std::min(Fine, length);
    if (first > last) {
        return {};
    }
    return std::string(Stringa.substr(static_cast<std::size_t>(first - 1),
                                      static_cast<std::size_t>(last - first + 1)));
}

std::string NTGlobal::NTDelimitedStr(std::string_view Stringa, std::string_view LeftBound,
                                     std::string_view RightBound, bool CaseSensitive) {
    std::size_t start = 0;
    if (!LeftBound.empty()) {
        start = Find(Stringa, LeftBound, 0, CaseSensitive);
        if (start == std::string_view::npos) {
            return {};
        }
    }
    const std::size_t from = start + LeftBound.size();
    std::size_t stop = Stringa.size();
    if (!RightBound.empty()) {
        stop = Find(Stringa, RightBound, from, CaseSensitive);
        if (stop == std::string_view::npos) {
            return {};
        }
    }
    return std::string(Stringa.substr(from, stop - from));
}

bool NTGlobal::FSEnsureFolder(const std::string& Path) {
    std::error_code ec;
    const std::string native = NativeSeparators(Path);
    if (native.empty()) {
        return false;
    }
    if (std::filesystem::is_directory(native, ec)) {
        return true;
    }
    std::string running;
    std::size_t begin = 0;
    bool first = true;
    while (begin <= native.size()) {
        std::size_t end = native.find('/', begin);
        if (end == std::string::npos) {
            end = native.size();
        }
        const std::string_view piece(native.data() + begin, end - begin);
        running = first ? std::string(piece) : running + "/" + std::string(piece);
        first = false;
        if (!running.empty() && !std::filesystem::is_directory(running, ec)) {
            std::filesystem::create_directory(running, ec);
        }
        begin = end + 1;
    }
    return std::filesystem::is_directory(native, ec);
}

std::string NTGlobal::NTStripNullTerminator(std::string_view szInput) {
    std::string_view text = szInput.substr(0, szInput.find('\0'));
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return std::string(text);
}

std::string NTGlobal::NomeServerDaURL(std::string_view URL) {
    if (NTIniziaCon(URL, "https://")) {
        const std::string host = NTDelimitedStr(URL, "https://", "/", false);
        return host.empty() ? std::string() : std::string(URL.substr(0, 8)) + host;
    }
    return NTDelimitedStr(URL, "http://", "/", false);
}

std::string NTGlobal::PathRisorsaDaURL(std::string_view URL) {
    std::string rest;
    rest.reserve(URL.size());
    for (std::size_t i = 0; i < URL.size();) {
        if (NTIniziaCon(URL.substr(i), "http://")) {
            i += 7;
        } else if (NTIniziaCon(URL.substr(i), "https://")) {
            i += 8;
        } else {
            rest += URL[i++];
        }
    }
    const std::size_t slash = rest.find('/');
    return "/" + (slash == std::string::npos ? std::string() : rest.substr(slash + 1));
}

std::string NTGlobal::LeggiURL(const std::string& URL) {
    const TransferLimits limits = DefaultTransferLimits();
    netutil::CurlEasy handle = netutil::NewTransfer();
    if (!handle) {
        return {};
    }
    curl_easy_setopt(handle.get(), CURLOPT_URL, URL.c_str());
    std::string body;
    netutil::PerformTransfer(handle.get(), limits, body);
    return body;
}

} // namespace sq
