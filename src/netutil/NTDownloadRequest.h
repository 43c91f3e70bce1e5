// The HTTP request object of the import chain: connect to a server, send GET or POST requests
// with URL-encoded parameters and read the response as bytes (or as plain text through
// HTML2Text). Built on libcurl; failures come back as False, never as an exception, and the
// caller words the message.
#pragma once

#include "netutil/HTML2Text.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sq {

// How long a transfer may take before it counts as failed, and how much it may bring back.
// A dead server must not hang the window forever, and a runaway one must not exhaust memory.
struct TransferLimits {
    long connectMilliseconds = 15000;
    // The transfer stops when fewer than lowSpeedBytes per second arrive for lowSpeedSeconds.
    long lowSpeedBytes = 1;
    long lowSpeedSeconds = 30;
    std::size_t maxResponseBytes = std::size_t{200} * 1024 * 1024;
    // Empty: the system's certificate authorities. Tests name a file of their own.
    std::string certificateAuthorities;
};

// The limits every new request object and LeggiURL start with. Tests shorten them.
TransferLimits DefaultTransferLimits();
void SetDefaultTransferLimits(const TransferLimits& limits);

// Letters and digits stay, a blank becomes "+", every other byte "%XX" (upper-case hex).
std::string URLEncode(std::string_view text);

class NTDownloadRequest {
public:
    NTDownloadRequest();
    ~NTDownloadRequest();
    NTDownloadRequest(const NTDownloadRequest&) = delete;
    NTDownloadRequest& operator=(const NTDownloadRequest&) = delete;

    // ServerName is a host name ("host" or "host:port", plain HTTP) or carries its scheme
    // ("https://host" for TLS with certificate checks). An empty ProxyName uses the system's
    // proxy settings (the usual proxy environment variables).
    bool Connect(const std::string& ServerName, const std::string& ProxyName);
    void Disconnect();
    // True only when the server answered with a success status and the whole response was read.
    // Result holds the response bytes as they came (or their plain text), empty on failure.
    bool Execute(const std::string& Address, std::string& Result, const std::string& POSTorGET,
                 bool AsPlainText);
    // Both are URL-encoded before they are stored; the first value of a name wins.
    void AddParam(const std::string& name, const std::string& Value);
    void Clear();
    // The plain text of an HTML page; with a file name it is also written there.
    std::string HTML2Text(const std::string& HTMLString, const std::string& SaveAsFile);

    // The encoded parameters, in the order they were added.
    const std::vector<std::pair<std::string, std::string>>& Params() const { return params_; }

    const TransferLimits& Limits() const { return limits_; }
    void SetLimits(const TransferLimits& limits) { limits_ = limits; }
    // Called now and then while HTML2Text works on a long page.
    void SetProgress(HtmlProgress progress) { progress_ = std::move(progress); }

private:
    struct Handles;
    std::unique_ptr<Handles> handles_;
    std::vector<std::pair<std::string, std::string>> params_;
    TransferLimits limits_;
    HtmlProgress progress_;
};

} // namespace sq
