#include "DateText.h"

#include <chrono>
#include <cstdio>

namespace backendserver {

namespace {

// Reads exactly `count` decimal digits at `pos`.
bool readDigits(std::string_view text, std::size_t pos, std::size_t count, int& value) {
    if (pos + count > text.size()) {
        return false;
    }
    value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

std::optional<std::int64_t> toMilliseconds(int year, int month, int day, int hour, int minute, int second,
                                           int millisecond) {
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    const auto point =
        sys_days{date} + hours{hour} + minutes{minute} + seconds{second} + milliseconds{millisecond};
    return point.time_since_epoch().count();
}

} // namespace

std::optional<std::int64_t> DateText::parseIso(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ss[.f{1,3}]Z
    int year, month, day, hour, minute, second;
    if (text.size() < 20 || !readDigits(text, 0, 4, year) || text[4] != '-' ||
        !readDigits(text, 5, 2, month) || text[7] != '-' || !readDigits(text, 8, 2, day) || text[10] != 'T' ||
        !readDigits(text, 11, 2, hour) || text[13] != ':' || !readDigits(text, 14, 2, minute) ||
        text[16] != ':' || !readDigits(text, 17, 2, second)) {
        return std::nullopt;
    }
    std::size_t pos = 19;
    int millisecond = 0;
    if (text[pos] == '.') {
        ++pos;
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 3) {
            millisecond = millisecond * 10 + (text[pos] - '0');
            ++pos;
            ++digits;
        }
        if (digits == 0) {
            return std::nullopt;
        }
        for (; digits < 3; ++digits) {
            millisecond *= 10;
        }
    }
    if (pos + 1 != text.size() || text[pos] != 'Z') {
        return std::nullopt;
    }
    return toMilliseconds(year, month, day, hour, minute, second, millisecond);
}

std::string DateText::formatIso(std::int64_t milliseconds) {
    using namespace std::chrono;
    const sys_time<std::chrono::milliseconds> point{std::chrono::milliseconds{milliseconds}};
    const auto dayPoint = floor<days>(point);
    const year_month_day date{dayPoint};
    const hh_mm_ss<std::chrono::milliseconds> time{point - dayPoint};
    const int year = static_cast<int>(date.year());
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
    // MM/dd/yyyy HH:mm:ss
    int year, month, day, hour, minute, second;
    if (text.size() != 19 || !readDigits(text, 0, 2, month) || text[2] != '/' ||
        !readDigits(text, 3, 2, day) || text[5] != '/' || !readDigits(text, 6, 4, year) || text[10] != ' ' ||
        !readDigits(text, 11, 2, hour) || text[13] != ':' || !readDigits(text, 14, 2, minute) ||
        text[16] != ':' || !readDigits(text, 17, 2, second)) {
        return std::nullopt;
    }
    return toMilliseconds(year, month, day, hour, minute, second, 0);
}

} // namespace backendserver
