/*
 * Sets up libcurl handles with common options and runs one transfer into a string under a size
 * cap. NewTransfer initialises libcurl for the process on first use, then returns a handle limited
 * to http and https that follows up to 10 redirects and checks peer certificates and host names.
 * PerformTransfer applies the per-call limits and points the write callback at a Sink on its own
 * stack. It clears the body unless the transfer ended with a 2xx status and no overflow.
 */
#include "netutil/CurlTransfer.h"

#include <filesystem>
#include <system_error>

namespace sq::netutil {

namespace {

void InitialiseOnce() {
    // A static local's initialiser runs once even with concurrent first callers, so
    // curl_global_init is called once per process; its result is not checked.
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)done;
}

// Servers see the program's executable name, as they always have.
const std::string& AgentName() {
    static const std::string name = [] {
        std::error_code ec;
        const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        // Falls back to a fixed name when /proc/self/exe cannot be read or has no file name part.
        return ec || exe.filename().empty() ? std::string("Studiaquiz") : exe.filename().string();
    }();
    return name;
}

struct Sink {
    std::string* body;
    std::size_t cap;
    bool overflow = false;
};

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t bytes = size * count;
    // Appends happen only within the cap, so the subtraction cannot wrap. With cap 10, 8 bytes
    // held and a 3-byte chunk, 3 exceeds the 2 that still fit, and the chunk is refused.
    if (bytes > sink->cap - sink->body->size()) {
        sink->overflow = true;
        return 0; // libcurl stops the transfer with a write error
    }
    sink->body->append(data, bytes);
    return bytes;
}

} // namespace

CurlEasy NewTransfer() {
    InitialiseOnce();
    CurlEasy handle(curl_easy_init());
    if (!handle) {
        return handle;
    }
    CURL* h = handle.get();
    curl_easy_setopt(h, CURLOPT_USERAGENT, AgentName().c_str());
    // Keeps libcurl from using signals for its timeouts, which matters when transfers run on
    // several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // Only the web: an address or a redirect must never reach a file or another protocol.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    return handle;
}

bool PerformTransfer(CURL* handle, const TransferLimits& limits, std::string& body) {
    body.clear();
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, limits.connectMilliseconds);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytes);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
    if (!limits.certificateAuthorities.empty()) {
        curl_easy_setopt(handle, CURLOPT_CAINFO, limits.certificateAuthorities.c_str());
    }
    Sink sink{&body, limits.maxResponseBytes};
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
    const CURLcode result = curl_easy_perform(handle);
    // The Sink is a local of this frame, so the handle must stop pointing at it before the
    // function returns.
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, nullptr);
    long status = 0;
    // The status stays 0 when no response arrived, and that fails the 2xx check below.
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    // An error page is not the file that was asked for.
    if (result != CURLE_OK || sink.overflow || status < 200 || status > 299) {
        body.clear();
        return false;
    }
    return true;
}

} // namespace sq::netutil
