/*
 * Converts between calendar dates and day counts from 1970-01-01, reads log dates and times in any
 * of three date orders, and bridges LogTime to system instants through the C time functions.
 * ParseLogDateTime collects up to six numbers and an AM/PM marker, maps the first three to a date
 * by the order, and retries with day and month swapped. RegionalDateOrder picks the order by
 * formatting a known date in the user's regional form.
 */
#include "progress/LogDate.h"

#include "platform/Clock.h"

#include <array>
#include <ctime>

namespace sq {

namespace {

bool IsLeap(std::int32_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

std::int32_t DaysInMonth(std::int32_t y, std::int32_t m) {
    static constexpr std::array<std::int32_t, 12> days = {31, 28, 31, 30, 31, 30,
                                                          31, 31, 30, 31, 30, 31};
    // Precondition: m in 1..12; ValidDate checks the month before calling this, so an out-of-range
    // month never indexes the table.
    return m == 2 && IsLeap(y) ? 29 : days[static_cast<std::size_t>(m - 1)];
}

struct Number {
    std::int32_t value = 0;
    int digits = 0;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Up to two digits is a short year: 24 gives 2024, 99 gives 1999; three or four digits are taken
// as written, so 924 later fails the 1900 bound.
std::int32_t FullYear(const Number& n) {
    if (n.digits <= 2) {
        return n.value < 70 ? 2000 + n.value : 1900 + n.value;
    }
    return n.value;
}

bool ValidDate(std::int32_t y, std::int32_t m, std::int32_t d) {
    return y >= 1900 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m);
}

} // namespace

std::int32_t DaysFromCivil(std::int32_t year, std::int32_t month, std::int32_t day) {
    // Counting from March makes the leap day the last day of the year.
    const std::int32_t y = year - (month <= 2 ? 1 : 0);
    // Floors the division for years below 0, so era counts whole 400-year spans of 146097 days.
    const std::int32_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int32_t yoe = y - era * 400;
    const std::int32_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int32_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Worked case: 1970-03-01 gives y 1970, era 4, yoe 370, doy 0, doe 135139, and 584388 + 135139
    // - 719468 = 59, the days of January and February 1970; 1970-01-01 gives 0.
    return era * 146097 + doe - 719468;
}

LogTime CivilFromDays(std::int32_t days) {
    const std::int32_t z = days + 719468;
    // Reverses DaysFromCivil step by step: the count moves to the March-based era, then year of
    // era, day of year and month are recovered, and January and February go back to the next
    // calendar year.
    const std::int32_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int32_t doe = z - era * 146097;
    const std::int32_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int32_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int32_t mp = (5 * doy + 2) / 153;
    LogTime t;
    t.day = doy - (153 * mp + 2) / 5 + 1;
    t.month = mp < 10 ? mp + 3 : mp - 9;
    t.year = yoe + era * 400 + (t.month <= 2 ? 1 : 0);
    return t;
}

std::int32_t LogTime::DayNumber() const {
    return DaysFromCivil(year, month, day);
}

std::int64_t LogTime::Seconds() const {
    return static_cast<std::int64_t>(DayNumber()) * 86400 + hour * 3600 + minute * 60 + second;
}

std::optional<LogTime> ParseLogDateTime(std::string_view text, DateOrder order) {
    std::array<Number, 6> numbers{};
    std::size_t count = 0;
    char marker = 0; // 'a' or 'p' when the time carries AM or PM
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (IsDigit(c)) {
            // A seventh number, or any number after the AM/PM marker, rejects the text.
            if (count == numbers.size() || marker != 0) {
                return std::nullopt;
            }
            Number n;
            while (i < text.size() && IsDigit(text[i])) {
                if (++n.digits > 4) {
                    return std::nullopt;
                }
                n.value = n.value * 10 + (text[i] - '0');
                ++i;
            }
            numbers[count++] = n;
        } else if (IsLetter(c)) {
            // Only a marker after the time: "PM", "pm", "p.m." all start with the letter.
            if (count < 5 || marker != 0) {
                return std::nullopt;
            }
            // Setting bit 0x20 lowercases an ASCII letter, so 'P' and 'p' both give 'p'.
            const char lower = static_cast<char>(c | 0x20);
            if (lower != 'a' && lower != 'p') {
                return std::nullopt;
            }
            marker = lower;
            while (i < text.size() && (IsLetter(text[i]) || text[i] == '.')) {
                ++i;
            }
        } else {
            // Any other character is a separator, so slashes, dashes, dots, colons and spaces all
            // work alike.
            ++i;
        }
    }
    if (count < 5) {
        return std::nullopt;
    }

    LogTime t;
    if (numbers[0].digits == 4) {
        order = DateOrder::YearMonthDay;
    }
    switch (order) {
    case DateOrder::DayMonthYear:
        t = {FullYear(numbers[2]), numbers[1].value, numbers[0].value, 0, 0, 0};
        break;
    case DateOrder::MonthDayYear:
        t = {FullYear(numbers[2]), numbers[0].value, numbers[1].value, 0, 0, 0};
        break;
    case DateOrder::YearMonthDay:
        t = {FullYear(numbers[0]), numbers[1].value, numbers[2].value, 0, 0, 0};
        break;
    }
    if (!ValidDate(t.year, t.month, t.day)) {
        // Example: "3/21/2024" under DayMonthYear first gives month 21, which fails, then swapped
        // gives 21 March; a year-first date is never swapped.
        if (order == DateOrder::YearMonthDay || !ValidDate(t.year, t.day, t.month)) {
            return std::nullopt;
        }
        std::swap(t.day, t.month);
    }

    t.hour = numbers[3].value;
    t.minute = numbers[4].value;
    t.second = count > 5 ? numbers[5].value : 0;
    if (marker != 0) {
        if (t.hour < 1 || t.hour > 12) {
            return std::nullopt;
        }
        // 12 AM becomes 0, 12 PM stays 12, 2 PM becomes 14.
        t.hour = t.hour % 12 + (marker == 'p' ? 12 : 0);
    }
    if (t.hour > 23 || t.minute > 59 || t.second > 59) {
        return std::nullopt;
    }
    return t;
}

DateOrder RegionalDateOrder() {
    // 22 November 2033, 13:44:55, local: day, month and year are told apart by their values.
    std::tm probe{};
    probe.tm_year = 2033 - 1900;
    probe.tm_mon = 10;
    probe.tm_mday = 22;
    probe.tm_hour = 13;
    probe.tm_min = 44;
    probe.tm_sec = 55;
    probe.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&probe);
    const std::string text =
        Clock::RegionalDateTime(std::chrono::system_clock::from_time_t(seconds));
    const auto day = text.find("22");
    const auto month = text.find("11");
    const auto year = text.find("33");
    // Falls back to day first when the day or month value is not found in the formatted text.
    if (day == std::string::npos || month == std::string::npos) {
        return DateOrder::DayMonthYear;
    }
    if (year != std::string::npos && year < day && year < month) {
        return DateOrder::YearMonthDay;
    }
    return month < day ? DateOrder::MonthDayYear : DateOrder::DayMonthYear;
}

LogTime LocalLogTime(std::chrono::system_clock::time_point instant) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(instant);
    std::tm local{};
    localtime_r(&seconds, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::chrono::system_clock::time_point LocalInstant(const LogTime& local) {
    std::tm t{};
    t.tm_year = local.year - 1900;
    t.tm_mon = local.month - 1;
    t.tm_mday = local.day;
    t.tm_hour = local.hour;
    t.tm_min = local.minute;
    t.tm_sec = local.second;
    // -1 lets mktime decide whether summer time applies.
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

} // namespace sq
