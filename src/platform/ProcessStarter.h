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

} // namespace sq
