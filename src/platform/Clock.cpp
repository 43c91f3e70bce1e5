#include "platform/Clock.h"

#include "platform/Cp1252.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

namespace sq {

std::optional<Clock::TimePoint>& Clock::Fixed() {
    static std::optional<TimePoint> fixed;
    return fixed;
}

Clock::TimePoint Clock::Now() {
    const auto& fixed = Fixed();
    return fixed ? *fixed : std::chrono::system_clock::now();
}

std::string Clock::RegionalDateTime(TimePoint instant) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(instant);
    std::tm local{};
    localtime_r(&seconds, &local);
    std::ostringstream out;
    try {
        out.imbue(std::locale(""));
    } catch (const std::runtime_error&) {
        // An environment naming a locale that is not installed: the classic form serves.
    }
    out << std::put_time(&local, "%x %X");
    return Utf8ToCp1252(out.str());
}

void Clock::Fix(TimePoint instant) {
    Fixed() = instant;
}

void Clock::Release() {
    Fixed().reset();
}

} // namespace sq
