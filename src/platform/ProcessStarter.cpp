#include "platform/ProcessStarter.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace sq {

namespace {

ProcessStarterFn& Replacement() {
    static ProcessStarterFn starter;
    return starter;
}

bool Spawn(const ProcessRequest& request, pid_t& pid, std::string& error) {
    if (::access(request.program.c_str(), X_OK) != 0) {
        error = std::strerror(errno);
        return false;
    }
    std::vector<std::string> argv{request.program.string()};
    argv.insert(argv.end(), request.arguments.begin(), request.arguments.end());
    std::vector<char*> args;
    for (auto& a : argv) {
        args.push_back(a.data());
    }
    args.push_back(nullptr);
    const int rc =
        ::posix_spawn(&pid, request.program.c_str(), nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        error = std::strerror(rc);
        return false;
    }
    return true;
}

} // namespace

bool StartDetached(const ProcessRequest& request, std::string& error) {
    if (Replacement()) {
        return Replacement()(request, error);
    }
    // Programs started earlier that have ended are reaped here, so none lingers as a zombie
    // for long; the caller never waits for them.
    static std::vector<pid_t> started;
    std::erase_if(started, [](pid_t pid) {
        int status = 0;
        return ::waitpid(pid, &status, WNOHANG) != 0;
    });
    pid_t pid = 0;
    if (!Spawn(request, pid, error)) {
        return false;
    }
    started.push_back(pid);
    return true;
}

ProcessStarterFn SetDetachedStarter(ProcessStarterFn starter) {
    ProcessStarterFn old = std::move(Replacement());
    Replacement() = std::move(starter);
    return old;
}

} // namespace sq
