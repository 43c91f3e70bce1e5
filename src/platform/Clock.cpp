#include "platform/Clock.h"

namespace sq {

std::optional<Clock::TimePoint>& Clock::Fixed() {
    static std::optional<TimePoint> fixed;
    return fixed;
}

Clock::TimePoint Clock::Now() {
    const auto& fixed = Fixed();
    return fixed ? *fixed : std::chrono::system_clock::now();
}

void Clock::Fix(TimePoint instant) { Fixed() = instant; }

void Clock::Release() { Fixed().reset(); }

} // namespace sq
