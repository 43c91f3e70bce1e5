// Starting another program: always a program path and an argument list handed to the
// system, never a command line through a shell. Tests replace the starter to see what would
// have been started.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace sq {

struct ProcessRequest {
    std::filesystem::path program;
    std::vector<std::string> arguments; // native strings, passed as they are
};

using ProcessStarterFn = std::function<bool(const ProcessRequest&, std::string& error)>;

// Starts the program without waiting for it. False, with the system's description in
// `error`, when it cannot be started (missing, not executable).
bool StartDetached(const ProcessRequest& request, std::string& error);

// Installs a replacement for StartDetached (an empty one restores the real starter).
ProcessStarterFn SetDetachedStarter(ProcessStarterFn starter);

// Starts the program with no window of its own and waits for it to end; `exitCode` gets its
// exit code (-1 when a signal ended it). False, with the description in `error`, when it
// cannot be started or waited for.
bool RunAndWait(const ProcessRequest& request, std::string& error, int* exitCode = nullptr);

using WaitedRunnerFn =
    std::function<bool(const ProcessRequest&, std::string& error, int& exitCode)>;
// Installs a replacement for RunAndWait (an empty one restores the real runner).
WaitedRunnerFn SetWaitedRunner(WaitedRunnerFn runner);

// The full path of a program found in the folders of PATH, or empty.
std::filesystem::path FindInPath(const std::string& name);

} // namespace sq
