// Dates and times as the answer log holds them: the user's regional short date and long time
// ("21/03/2024 14:05:09" in Italy, "3/21/2024 2:05:09 PM" in the United States, "14.05.09"
// as older systems wrote the time). The reader takes the numbers in the order of a date form
// and tolerates any separator, so a log written under another locale still reads as long as
// its date is not ambiguous.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace sq {

enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

// A local date and time, with a key that sorts and subtracts: seconds from 1970-01-01 00:00
// of the same calendar (no time zone is involved: the log holds local times).
struct LogTime {
    std::int32_t year = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    std::int32_t second = 0;

    std::int64_t Seconds() const;
    std::int32_t DayNumber() const; // days from 1970-01-01
    bool operator==(const LogTime&) const = default;
};

// Days from 1970-01-01 to a calendar date (proleptic Gregorian), and back.
std::int32_t DaysFromCivil(std::int32_t year, std::int32_t month, std::int32_t day);
LogTime CivilFromDays(std::int32_t days);

// Reads a date and time: three numbers of the date in `order` (a four-digit first number is
// always a year first), then hours, minutes and optionally seconds, then an optional AM/PM
// marker. When the numbers make no date in `order`, day and month are tried the other way
// round. Two-digit years are 2000-2069 or 1970-1999. Nothing else is accepted.
std::optional<LogTime> ParseLogDateTime(std::string_view text, DateOrder order);

// The order of the date in the user's regional form, found by writing a known date in it.
DateOrder RegionalDateOrder();

// The local date and time of an instant, and the instant of a local date and time (in the
// hour that a change to summer time skips, one hour later).
LogTime LocalLogTime(std::chrono::system_clock::time_point instant);
std::chrono::system_clock::time_point LocalInstant(const LogTime& local);

} // namespace sq
