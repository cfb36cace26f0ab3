/*
 * Turns date texts into millisecond counts and back. Reading is left to ns::DateReader, and a
 * failed reading becomes an empty optional, with parseIso also passing on the reason if the caller
 * gave a place for it. Writing is done here with std::chrono, on a quick path for the years 0 to
 * 9999 and through snprintf for the others. The functions share no state.
 */
#include "DateText.h"

#include "foundation/calendar/DateReader.h"

#include <chrono>
#include <cstdio>

namespace backendserver {

std::optional<std::int64_t> DateText::parseIso(std::string_view text, std::string* fault) {
    const auto reading = ns::DateReader::readISO8601(text);
    if (!reading) {
        if (fault)
            *fault = reading.fault;
        return std::nullopt;
    }
    return reading.milliseconds();
}

std::string DateText::formatIso(std::int64_t milliseconds) {
    using namespace std::chrono;
    const sys_time<std::chrono::milliseconds> point{std::chrono::milliseconds{milliseconds}};
    // Rounding down, not toward zero, keeps the time of day from going negative before 1970: -1
    // gives 1969-12-31 and 23:59:59.999.
    const auto dayPoint = floor<days>(point);
    const year_month_day date{dayPoint};
    const hh_mm_ss<std::chrono::milliseconds> time{point - dayPoint};
    const int year = static_cast<int>(date.year());
    // The template below has four places for the year, so 10000 or a negative year needs a text
    // that can grow.
    if (year < 0 || year > 9999) {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", year,
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                      static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                      static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()));
        return buffer;
    }
    // Written digit by digit: every record of an answer has two or three dates.
    std::string text = "0000-00-00T00:00:00.000Z";
    // Fills from the right, so short values get leading zeros: put(5, 2, 7) writes '7' at 6, then
    // '0' at 5.
    const auto put = [&text](std::size_t at, std::size_t width, long long value) {
        for (std::size_t i = at + width; i > at; --i, value /= 10) {
            text[i - 1] = static_cast<char>('0' + value % 10);
        }
    };
    put(0, 4, year);
    put(5, 2, static_cast<unsigned>(date.month()));
    put(8, 2, static_cast<unsigned>(date.day()));
    put(11, 2, time.hours().count());
    put(14, 2, time.minutes().count());
    put(17, 2, time.seconds().count());
    put(20, 3, time.subseconds().count());
    return text;
}

std::optional<std::int64_t> DateText::parseQueryDate(std::string_view text) {
    const auto reading = ns::DateReader::readQueryDate(text);
    if (!reading)
        return std::nullopt;
    return reading.milliseconds();
}

} // namespace backendserver
