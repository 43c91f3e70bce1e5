/*
 * Builds HTTP requests on one libcurl handle, made by Connect and reused by every Execute until
 * Disconnect or destruction. Process-wide default limits, guarded by a mutex, are copied into each
 * request when it is constructed, so a later SetDefaultTransferLimits affects only requests made
 * afterwards. AddParam URL-encodes each parameter once; Execute joins them into a query string for
 * GET or a form body otherwise. It can also turn the HTML response into plain text through
 * HtmlToText.
 */
#include "netutil/NTDownloadRequest.h"

#include "netutil/CurlTransfer.h"
#include "netutil/NTGlobal.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <mutex>

namespace sq {

namespace {

std::mutex& DefaultsLock() {
    static std::mutex lock;
    return lock;
}

// Read and written only while DefaultsLock is held.
TransferLimits& Defaults() {
    static TransferLimits limits;
    return limits;
}

std::string UpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

struct SlistDelete {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

} // namespace

TransferLimits DefaultTransferLimits() {
    std::lock_guard guard(DefaultsLock());
    // Returns a copy made under the lock, so the caller never reads while another thread writes.
    return Defaults();
}

void SetDefaultTransferLimits(const TransferLimits& limits) {
    std::lock_guard guard(DefaultsLock());
    Defaults() = limits;
}

std::string URLEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Only ASCII letters and digits pass unchanged; a space becomes "+", and every other byte,
        // bytes of 128 and above included, becomes "%" and two upper-case hex digits: "a b&c"
        // gives "a+b%26c".
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

struct NTDownloadRequest::Handles {
    netutil::CurlEasy easy;
    std::string baseUrl; // scheme and server, no trailing "/"
};

NTDownloadRequest::NTDownloadRequest() : limits_(DefaultTransferLimits()) {}

NTDownloadRequest::~NTDownloadRequest() {
    Disconnect();
}

bool NTDownloadRequest::Connect(const std::string& ServerName, const std::string& ProxyName) {
    Disconnect();
    std::string scheme = "http://";
    std::string host = ServerName;
    if (NTGlobal::NTIniziaCon(host, "https://")) {
        scheme = "https://";
        host.erase(0, 8);
    } else if (NTGlobal::NTIniziaCon(host, "http://")) {
        host.erase(0, 7);
    }
    while (!host.empty() && host.back() == '/') {
        host.pop_back();
    }
    if (host.empty() || host.find_first_of(" \t\r\n/?#@") != std::string::npos) {
        return false; // a server name, not an address
    }
    auto handles = std::make_unique<Handles>();
    handles->easy = netutil::NewTransfer();
    if (!handles->easy) {
        return false;
    }
    handles->baseUrl = scheme + host;
    if (!ProxyName.empty()) {
        curl_easy_setopt(handles->easy.get(), CURLOPT_PROXY, ProxyName.c_str());
    }
    // handles_ is replaced only once every step has succeeded; on failure, the Disconnect above
    // has already left the object unconnected.
    handles_ = std::move(handles);
    return true;
}

void NTDownloadRequest::Disconnect() {
    handles_.reset();
}

bool NTDownloadRequest::Execute(const std::string& Address, std::string& Result,
                                const std::string& POSTorGET, bool AsPlainText) {
    Result.clear();
    if (!handles_) {
        return false;
    }
    const std::string method = UpperAscii(POSTorGET);
    // The method is upper-cased first, so "get" and "Get" both match.
    const bool isGet = method.find("GET") != std::string::npos;
    const bool isPost = method.find("POST") != std::string::npos;

    std::string query;
    for (const auto& [name, value] : params_) {
        query += query.empty() ? "" : "&";
        query += name;
        query += '=';
        query += value;
    }
    std::string url = handles_->baseUrl;
    // Exactly one "/" joins the base and the address; an address that already starts with "/" is
    // appended as it is.
    if (Address.empty() || Address.front() != '/') {
        url += '/';
    }
    // Servers name files with blanks in them; a URL cannot carry them as they are.
    for (const char c : Address) {
        url += c == ' ' ? std::string_view("%20") : std::string_view(&c, 1);
    }
    std::string body;
    // For any method without GET the query becomes the body; HEAD then sends no body, since it is
    // switched to a GET-style request below.
    if (isGet) {
        if (!query.empty()) {
            url += '?';
            url += query;
        }
    } else {
        body = query;
    }

    CURL* h = handles_->easy.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    // Set on every call because the handle is reused, so one HEAD does not leave later requests
    // without a response body.
    curl_easy_setopt(h, CURLOPT_NOBODY, method == "HEAD" ? 1L : 0L);
    if (isGet || method == "HEAD") {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        // The size is set first so that COPYPOSTFIELDS copies exactly that many bytes; libcurl
        // keeps its own copy, so the local body may go away.
        curl_easy_setopt(h, CURLOPT_COPYPOSTFIELDS, body.c_str());
    }
    const bool standard = method == "GET" || method == "POST";
    // Reset for GET and POST so that a custom method from an earlier call on the reused handle
    // does not stick; any other name, HEAD included, is sent as given.
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, standard ? nullptr : method.c_str());

    std::unique_ptr<curl_slist, SlistDelete> headers;
    // The form content type goes with POST only; an empty "Content-Type:" keeps libcurl from
    // adding its own to other methods that carry a body.
    const char* contentType =
        isPost ? "Content-Type: application/x-www-form-urlencoded" : "Content-Type:";
    headers.reset(curl_slist_append(nullptr, contentType));
    if (headers) {
        // An empty "Expect:" stops libcurl from adding "Expect: 100-continue" to larger bodies. If
        // the first append failed, the request goes out with no extra headers.
        curl_slist_append(headers.get(), "Expect:"); // the list keeps its head
    }
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());

    std::string response;
    const bool ok = netutil::PerformTransfer(h, limits_, response);
    // The header list is freed when this function returns, so the handle is unhooked from it
    // first.
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, nullptr);
    if (!ok) {
        return false;
    }
    // HTML2Text with an empty file name converts only and writes nothing.
    Result = AsPlainText ? HTML2Text(response, "") : std::move(response);
    return true;
}

void NTDownloadRequest::AddParam(const std::string& name, const std::string& Value) {
    std::string key = URLEncode(name);
    // Keys compare without regard to case, as every keyed collection of the system does.
    const bool present = std::any_of(params_.begin(), params_.end(), [&](const auto& entry) {
        // Equal length plus a matching start compares whole keys. A repeated key is dropped, so
        // the first value given stays.
        return entry.first.size() == key.size() && NTGlobal::NTIniziaCon(entry.first, key);
    });
    if (!present) {
        params_.emplace_back(std::move(key), URLEncode(Value));
    }
}

void NTDownloadRequest::Clear() {
    params_.clear();
}

std::string NTDownloadRequest::HTML2Text(const std::string& HTMLString,
                                         const std::string& SaveAsFile) {
    std::string text = HtmlToText(HTMLString, progress_);
    if (!SaveAsFile.empty()) {
        // The file gets the text plus one line end, written atomically; the returned text has no
        // trailing line end.
        WriteFileAtomically(SaveAsFile, text + std::string(kLineEnd));
    }
    return text;
}

} // namespace sq
