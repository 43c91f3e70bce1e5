#include "netutil/LoopbackServer.h"

#include "TempFolder.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace sq::test {

namespace {

// Binding to port 0 lets the system pick a free port, which getsockname then reads back into port.
// A failure of socket or bind throws runtime_error, and after a failed bind the socket is closed
// first.
int BindLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        throw std::runtime_error("socket");
    }
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        throw std::runtime_error("bind");
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// Waits up to `ms` for `fd` to become readable.
bool Readable(int fd, int ms) {
    pollfd entry{fd, POLLIN, 0};
    // A timeout gives 0 and an error -1, so both count as not readable.
    return ::poll(&entry, 1, ms) > 0;
}

} // namespace

// A key and a self-signed certificate for 127.0.0.1, made for this server alone.
struct LoopbackServer::Tls {
    TempFolder folder;
    std::filesystem::path certificateFile;
    SSL_CTX* context = nullptr;

    Tls() {
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* certificate = X509_new();
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name, which makes the certificate self-issued.
        X509_set_issuer_name(certificate, name);
        X509V3_CTX v3;
        X509V3_set_ctx_nodb(&v3);
        X509V3_set_ctx(&v3, certificate, certificate, nullptr, nullptr, 0);
        for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                         std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &v3, nid, value);
            X509_add_ext(certificate, extension, -1);
            X509_EXTENSION_free(extension);
        }
        X509_sign(certificate, key, EVP_sha256());

        certificateFile = folder / "server.pem";
        FILE* file = std::fopen(certificateFile.c_str(), "w");
        PEM_write_X509(file, certificate);
        std::fclose(file);

        context = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(context, certificate);
        SSL_CTX_use_PrivateKey(context, key);
        // The context keeps its own references to certificate and key, so the local ones are
        // released here.
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
    ~Tls() { SSL_CTX_free(context); }
};

// The connection as the handler reads and writes it: plain, or through TLS.
class LoopbackServer::Stream {
public:
    // With a context, the TLS handshake runs here on the accepted socket; the 2 second receive
    // limit keeps a client that never finishes it from holding the server thread.
    Stream(int fd, SSL_CTX* context) : fd_(fd) {
        if (context != nullptr) {
            ssl_ = SSL_new(context);
            SSL_set_fd(ssl_, fd);
            timeval limit{2, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            ok_ = SSL_accept(ssl_) == 1; // fails when the client refuses the certificate
        }
    }
    ~Stream() {
        if (ssl_ != nullptr) {
            SSL_shutdown(ssl_);
            SSL_free(ssl_);
        }
    }
    bool Ok() const { return ok_; }
    bool Readable(int ms) const {
        // Bytes already decrypted inside SSL are invisible to poll on the socket, so SSL_pending
        // is checked first.
        return (ssl_ != nullptr && SSL_pending(ssl_) > 0) || test::Readable(fd_, ms);
    }
    long Read(char* buffer, std::size_t size) {
        return ssl_ ? SSL_read(ssl_, buffer, static_cast<int>(size)) : ::recv(fd_, buffer, size, 0);
    }
    long Write(const char* data, std::size_t size) {
        return ssl_ ? SSL_write(ssl_, data, static_cast<int>(size))
                    : ::send(fd_, data, size, MSG_NOSIGNAL);
    }

private:
    int fd_;
    SSL* ssl_ = nullptr;
    bool ok_ = true;
};

// The TLS material exists before the port is bound, and the thread starts last, once listener_ and
// port_ are set for Serve to use.
LoopbackServer::LoopbackServer(Security security) {
    if (security == Security::Tls) {
        tls_ = std::make_unique<Tls>();
    }
    listener_ = BindLoopback(port_);
    ::listen(listener_, 8);
    thread_ = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer() {
    // Setting stop_ ends Serve within about one 20 ms poll and also ends the waiting loops in
    // Handle; joining before closing keeps the listener open while the thread may still use it.
    stop_ = true;
    thread_.join();
    ::close(listener_);
}

std::string LoopbackServer::Address() const {
    return "127.0.0.1:" + std::to_string(port_);
}

void LoopbackServer::Answer(std::string raw) {
    std::lock_guard guard(lock_);
    mode_ = Mode::Answer;
    answer_ = std::move(raw);
    // Dropping the responder makes the fixed answer the one sent.
    responder_ = nullptr;
}

void LoopbackServer::Respond(std::function<std::string(const std::string& request)> responder) {
    std::lock_guard guard(lock_);
    mode_ = Mode::Answer;
    // answer_ is left as it was; the responder wins while it is set.
    responder_ = std::move(responder);
}

void LoopbackServer::SetMode(Mode mode) {
    std::lock_guard guard(lock_);
    mode_ = mode;
}

const std::filesystem::path& LoopbackServer::CertificateFile() const {
    // Only valid for a server built with Security::Tls, since tls_ is null otherwise.
    return tls_->certificateFile;
}

std::vector<std::string> LoopbackServer::Requests() const {
    std::lock_guard guard(lock_);
    return requests_;
}

std::string LoopbackServer::Response(int status, std::string_view body,
                                     std::string_view contentType) {
    // Builds a whole response with the fixed reason phrase X, the body's byte length and
    // Connection: close; for a two-byte body the head carries Content-Length: 2.
    std::string raw = "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: ";
    raw += contentType;
    raw += "\r\nContent-Length: " + std::to_string(body.size());
    raw += "\r\nConnection: close\r\n\r\n";
    raw += body;
    return raw;
}

void LoopbackServer::Serve() {
    while (!stop_) {
        if (!Readable(listener_, 20)) {
            continue;
        }
        // Connections are handled one after another on this thread, each closed once Handle
        // returns.
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection >= 0) {
            Handle(connection);
            ::close(connection);
        }
    }
}

void LoopbackServer::Handle(int connection) {
    Stream stream(connection, tls_ ? tls_->context : nullptr);
    if (!stream.Ok()) {
        return;
    }
    // The head up to its blank line, then as many body bytes as it announces.
    std::string request;
    // wanted stays npos until the head is complete, then becomes head length plus 4 plus
    // Content-Length: a blank line found at index 100 with Content-Length: 5 makes 109 bytes.
    std::size_t wanted = std::string::npos;
    char buffer[4096];
    while (!stop_ && request.size() < wanted) {
        if (!stream.Readable(20)) {
            continue;
        }
        const long got = stream.Read(buffer, sizeof buffer);
        // 0 means the client closed and a negative value a read error; whatever was gathered so
        // far is still recorded.
        if (got <= 0) {
            break;
        }
        request.append(buffer, static_cast<std::size_t>(got));
        const std::size_t headEnd = request.find("\r\n\r\n");
        if (wanted == std::string::npos && headEnd != std::string::npos) {
            std::size_t body = 0;
            // Content-Length is found only with this exact spelling and only inside the head;
            // without it the body is taken as empty.
            const std::size_t field = request.find("Content-Length: ");
            if (field != std::string::npos && field < headEnd) {
                body = std::strtoul(request.c_str() + field + 16, nullptr, 10);
            }
            wanted = headEnd + 4 + body;
        }
    }
    Mode mode;
    std::string answer;
    {
        // The request is recorded and the mode and answer are read in one locked step, so a change
        // made from the test thread applies to a whole request.
        std::lock_guard guard(lock_);
        requests_.push_back(request);
        mode = mode_;
        answer = responder_ ? responder_(request) : answer_;
    }
    if (mode == Mode::NeverAnswer) {
        // Holds the connection without reading until the client sends data or closes, either of
        // which makes it readable, or until the server stops.
        while (!stop_ && !stream.Readable(20)) {
        }
        return;
    }
    if (mode == Mode::Answer) {
        std::size_t sent = 0;
        // Keeps writing until all is sent; a failed or zero write gives up, and Serve then closes
        // the connection.
        while (sent < answer.size()) {
            const long put = stream.Write(answer.data() + sent, answer.size() - sent);
            if (put <= 0) {
                break;
            }
            sent += static_cast<std::size_t>(put);
        }
    }
}

int RefusedPort() {
    // BindLoopback serves here only to learn a free port number.
    int port = 0;
    const int fd = BindLoopback(port);
    ::close(fd); // bound, never listened, now closed: connections are refused
    return port;
}

} // namespace sq::test
