// A small HTTP server on 127.0.0.1 for the request tests: it listens on a free port, records
// every request it reads (head and body, as received) and answers each with a fixed raw
// response, closes at once, or never answers. It runs on its own thread until destroyed.
// With TLS it presents a certificate of its own for 127.0.0.1, made when it starts and
// trusted by nobody unless a client is given CertificateFile().
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace sq::test {

class LoopbackServer {
public:
    enum class Mode { Answer, CloseAtOnce, NeverAnswer };

    enum class Security { Plain, Tls };

    explicit LoopbackServer(Security security = Security::Plain);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return port_; }
    // "127.0.0.1:port", a server name for Connect.
    std::string Address() const;

    // Every following request gets these bytes as its whole answer, then the connection closes.
    void Answer(std::string raw);
    void SetMode(Mode mode);
    // Every following request gets what `responder` makes of it (the request as received).
    void Respond(std::function<std::string(const std::string& request)> responder);
    std::vector<std::string> Requests() const;
    // The server's certificate (PEM), for a client that should trust it; TLS only.
    const std::filesystem::path& CertificateFile() const;

    // A complete response with a length and "Connection: close".
    static std::string Response(int status, std::string_view body,
                                std::string_view contentType = "application/octet-stream");

private:
    void Serve();
    void Handle(int connection);
    struct Tls;
    class Stream;

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex lock_;
    Mode mode_ = Mode::Answer;
    std::string answer_;
    std::function<std::string(const std::string&)> responder_;
    std::vector<std::string> requests_;
    std::unique_ptr<Tls> tls_;
    std::thread thread_;
};

// A loopback port on which nobody listens.
int RefusedPort();

} // namespace sq::test
