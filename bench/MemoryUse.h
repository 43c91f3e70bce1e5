// Resident memory a piece of work adds, from the process's own counters, measured in a child
// process made for it with the memory earlier benchmarks freed given back first, so that none
// of it can hide what the work takes.
#pragma once

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace sq::bench {

struct MemoryUse {
    double steady = 0; // bytes added, the work's results still held
    double peak = 0;   // bytes added at the highest point
};

// "VmRSS" or "VmHWM" of this process, in bytes.
inline double StatusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) {
            return std::stod(line.substr(key.size())) * 1024.0;
        }
    }
    return 0;
}

// `work` runs in a child and keeps what it makes alive until it returns the figures.
template <typename Work> std::optional<MemoryUse> MeasureInChild(Work work) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        return std::nullopt;
    }
    if (child == 0) {
        ::close(fds[0]);
        ::malloc_trim(0); // what earlier work freed leaves the resident set
        { std::ofstream("/proc/self/clear_refs") << "5"; } // the peak restarts from now
        const double before = StatusBytes("VmRSS");
        MemoryUse use;
        work([&] {
            use.steady = StatusBytes("VmRSS") - before;
            use.peak = StatusBytes("VmHWM") - before;
        });
        const bool written = ::write(fds[1], &use, sizeof use) == sizeof use;
        ::_exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    MemoryUse use;
    const bool read = ::read(fds[0], &use, sizeof use) == sizeof use;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return read && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? std::optional(use)
                                                                 : std::nullopt;
}

// The counters of a bank's memory in bytes a question beside the file's bytes, steady and at
// the peak, and the peak over the steady state (both counting the file).
inline void ReportPerQuestion(benchmark::State& state, const std::optional<MemoryUse>& use,
                              double fileBytes, double questions) {
    if (!use) {
        state.SkipWithError("the measuring process failed");
        return;
    }
    state.counters["steady_B_per_q_beside_file"] = (use->steady - fileBytes) / questions;
    state.counters["peak_B_per_q_beside_file"] = (use->peak - fileBytes) / questions;
    state.counters["peak_ratio"] = use->peak / use->steady;
}

} // namespace sq::bench
