#include "platform/ProcessStarter.h"

#include <cerrno>
#include <cstdlib>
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

WaitedRunnerFn& WaitedReplacement() {
    static WaitedRunnerFn runner;
    return runner;
}

bool Spawn(const ProcessRequest& request, pid_t& pid, std::string& error) {
    if (::access(request.program.c_str(), X_OK) != 0) {
        error = request.program.string() + ": " + std::strerror(errno);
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
        error = request.program.string() + ": " + std::strerror(rc);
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

bool RunAndWait(const ProcessRequest& request, std::string& error, int* exitCode) {
    int code = 0;
    if (WaitedReplacement()) {
        const bool ran = WaitedReplacement()(request, error, code);
        if (exitCode) {
            *exitCode = code;
        }
        return ran;
    }
    pid_t pid = 0;
    if (!Spawn(request, pid, error)) {
        return false;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            error = std::strerror(errno);
            return false;
        }
    }
    if (exitCode) {
        *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return true;
}

WaitedRunnerFn SetWaitedRunner(WaitedRunnerFn runner) {
    WaitedRunnerFn old = std::move(WaitedReplacement());
    WaitedReplacement() = std::move(runner);
    return old;
}

std::filesystem::path FindInPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!folders.empty()) {
        const auto colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        folders = colon == std::string_view::npos ? std::string_view{} : folders.substr(colon + 1);
        if (folder.empty()) {
            continue;
        }
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

ProcessStarterFn SetDetachedStarter(ProcessStarterFn starter) {
    ProcessStarterFn old = std::move(Replacement());
    Replacement() = std::move(starter);
    return old;
}

} // namespace sq
