// The time of day, behind a seam so that tests can stop the clock.
#pragma once

#include <chrono>
#include <optional>

namespace sq {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();

    // Tests: every Now() returns this instant until Release().
    static void Fix(TimePoint instant);
    static void Release();

private:
    static std::optional<TimePoint>& Fixed();
};

} // namespace sq
