// The time of day, behind a seam so that tests can stop the clock.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace sq {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();

    // The local date and time of `instant` in the user's regional short-date and long-time
    // form (the locale of the environment), as Windows-1252 text.
    static std::string RegionalDateTime(TimePoint instant);

    // Tests: every Now() returns this instant until Release().
    static void Fix(TimePoint instant);
    static void Release();

private:
    static std::optional<TimePoint>& Fixed();
};

} // namespace sq
