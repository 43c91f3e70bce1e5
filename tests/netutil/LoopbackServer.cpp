#include "netutil/LoopbackServer.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace sq::test {

namespace {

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
    return ::poll(&entry, 1, ms) > 0;
}

} // namespace

LoopbackServer::LoopbackServer() {
    listener_ = BindLoopback(port_);
    ::listen(listener_, 8);
    thread_ = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer() {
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
    responder_ = nullptr;
}

void LoopbackServer::Respond(std::function<std::string(const std::string& request)> responder) {
    std::lock_guard guard(lock_);
    mode_ = Mode::Answer;
    responder_ = std::move(responder);
}

void LoopbackServer::SetMode(Mode mode) {
    std::lock_guard guard(lock_);
    mode_ = mode;
}

std::vector<std::string> LoopbackServer::Requests() const {
    std::lock_guard guard(lock_);
    return requests_;
}

std::string LoopbackServer::Response(int status, std::string_view body,
                                     std::string_view contentType) {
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
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection >= 0) {
            Handle(connection);
            ::close(connection);
        }
    }
}

void LoopbackServer::Handle(int connection) {
    // The head up to its blank line, then as many body bytes as it announces.
    std::string request;
    std::size_t wanted = std::string::npos;
    char buffer[4096];
    while (!stop_ && request.size() < wanted) {
        if (!Readable(connection, 20)) {
            continue;
        }
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) {
            break;
        }
        request.append(buffer, static_cast<std::size_t>(got));
        const std::size_t headEnd = request.find("\r\n\r\n");
        if (wanted == std::string::npos && headEnd != std::string::npos) {
            std::size_t body = 0;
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
        std::lock_guard guard(lock_);
        requests_.push_back(request);
        mode = mode_;
        answer = responder_ ? responder_(request) : answer_;
    }
    if (mode == Mode::NeverAnswer) {
        while (!stop_ && !Readable(connection, 20)) {
        }
        return;
    }
    if (mode == Mode::Answer) {
        std::size_t sent = 0;
        while (sent < answer.size()) {
            const ssize_t put =
                ::send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
            if (put <= 0) {
                break;
            }
            sent += static_cast<std::size_t>(put);
        }
    }
}

int RefusedPort() {
    int port = 0;
    const int fd = BindLoopback(port);
    ::close(fd); // bound, never listened, now closed: connections are refused
    return port;
}

} // namespace sq::test
