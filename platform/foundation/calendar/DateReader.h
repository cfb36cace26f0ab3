#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace ns {

// The one reader of the date texts that the applications and the sample
// backend exchange, on the proleptic Gregorian calendar; a day the calendar
// does not have (2023-02-29, 2024-04-31) is refused, not carried over into
// the next month. It stands on the standard library alone, so that the
// sample backend links it without the rest of the foundation layer.
class DateReader {
public:
    using Time = std::chrono::sys_time<std::chrono::microseconds>;

    // A date read, or what is wrong with the text.
    struct Reading {
        std::optional<Time> time;
        std::string fault;

        explicit operator bool() const { return time.has_value(); }
        // Milliseconds since 1970-01-01T00:00:00Z, the fraction below cut off.
        std::int64_t milliseconds() const;
        // Seconds since 1970-01-01T00:00:00Z with the fraction.
        double seconds() const;
    };

    // "2024-05-01T10:00:00.000Z": four-digit year, two-digit month, day,
    // hour, minute and second, an optional fraction of one digit or more
    // (kept to the microsecond), then "Z" or an offset "+02:00" / "-05:30".
    static Reading readISO8601(std::string_view text);
    // "MM/dd/yyyy HH:mm:ss" in UTC, the where clause's form.
    static Reading readQueryDate(std::string_view text);
};

} // namespace ns
