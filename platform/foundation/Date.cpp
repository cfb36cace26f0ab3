#include "foundation/Date.h"

#include "foundation/Clock.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace ns {

Date::Date() : seconds_(Clock::now()) {}

Date Date::dateWithTimeIntervalSince1970(TimeInterval seconds) {
    return Date(Since1970{}, seconds);
}

Date Date::dateWithTimeIntervalSinceReferenceDate(TimeInterval seconds) {
    return Date(Since1970{}, seconds + TimeIntervalSince1970ToReferenceDate);
}

Date Date::dateWithTimeIntervalSinceNow(TimeInterval seconds) {
    return Date(Since1970{}, Clock::now() + seconds);
}

// The platform's distant dates: year 1 and year 4001.
Date Date::distantPast() {
    return Date(Since1970{}, -62135769600.0);
}
Date Date::distantFuture() {
    return Date(Since1970{}, 64092211200.0);
}

TimeInterval Date::timeIntervalSinceNow() const {
    return seconds_ - Clock::now();
}

Date Date::dateByAddingTimeInterval(TimeInterval seconds) const {
    return Date(Since1970{}, seconds_ + seconds);
}

ComparisonResult Date::compare(const Date& other) const {
    if (seconds_ < other.seconds_)
        return OrderedAscending;
    if (seconds_ > other.seconds_)
        return OrderedDescending;
    return OrderedSame;
}

namespace {

// Splits seconds since 1970 into UTC fields and milliseconds.
bool utcFields(TimeInterval seconds, std::tm& fields, int& millis) {
    double whole = std::floor(seconds);
    millis = static_cast<int>(std::lround((seconds - whole) * 1000));
    if (millis == 1000) {
        whole += 1;
        millis = 0;
    }
    if (!(whole > -1e15 && whole < 1e15))
        return false;
    std::time_t t = static_cast<std::time_t>(whole);
    return gmtime_r(&t, &fields) != nullptr;
}

} // namespace

namespace {
// The date's UTC fields written with a format of year, month, day, hour,
// minute, second and milliseconds; "" when out of range.
std::string utcText(TimeInterval seconds, const char* format) {
    std::tm f{};
    int millis = 0;
    if (!utcFields(seconds, f, millis))
        return "";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, f.tm_year + 1900, f.tm_mon + 1, f.tm_mday, f.tm_hour,
                  f.tm_min, f.tm_sec, millis);
    return buffer;
}
} // namespace

std::string Date::description() const {
    return utcText(seconds_, "%04d-%02d-%02d %02d:%02d:%02d +0000");
}

std::string Date::ISO8601String() const {
    return utcText(seconds_, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ");
}

namespace {

// Days from 1970-01-01 to the date on the proleptic Gregorian calendar.
int64_t daysFromCivil(int64_t year, unsigned month, unsigned day) {
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<int64_t>(dayOfEra) - 719468;
}

// Seconds from 1970-01-01T00:00Z to the minute of that day in UTC.
int64_t secondsFromCivil(int year, int month, int day, int hour, int minute) {
    return daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
           hour * 3600 + minute * 60;
}

// The form every backend date has, "2024-05-01T10:00:00.000Z" (any number
// of fraction digits, or none), read without the C library's scanner and
// time-zone lock; false for any other form.
bool fromPlainUTCString(const std::string& text, Date& result) {
    const auto digits = [&](size_t at, size_t count, int& value) {
        if (at + count > text.size())
            return false;
        value = 0;
        for (size_t i = at; i < at + count; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return false;
            value = value * 10 + (text[i] - '0');
        }
        return true;
    };
    int year, month, day, hour, minute, whole;
    if (text.size() < 20 || !digits(0, 4, year) || text[4] != '-' || !digits(5, 2, month) || text[7] != '-' ||
        !digits(8, 2, day) || text[10] != 'T' || !digits(11, 2, hour) || text[13] != ':' ||
        !digits(14, 2, minute) || text[16] != ':' || !digits(17, 2, whole) || text.back() != 'Z')
        return false;
    size_t end = 19;
    if (text[end] == '.') {
        ++end;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        if (end == 20)
            return false;
    }
    if (end + 1 != text.size())
        return false;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || whole >= 61)
        return false;
    double second = 0;
    if (std::from_chars(text.data() + 17, text.data() + end, second).ec != std::errc())
        return false;
    const int64_t t = secondsFromCivil(year, month, day, hour, minute);
    result = Date::dateWithTimeIntervalSince1970(static_cast<double>(t) + second);
    return true;
}

} // namespace

bool Date::fromISO8601String(const std::string& text, Date& result) {
    if (fromPlainUTCString(text, result))
        return true;
    int year, month, day, hour, minute;
    double second;
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%lf%n", &year, &month, &day, &hour, &minute, &second,
                    &consumed) != 6)
        return false;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second >= 61)
        return false;
    std::string zone = text.substr(static_cast<size_t>(consumed));
    int offset = 0;
    if (zone == "Z" || zone == "z") {
        offset = 0;
    } else {
        int zh = 0, zm = 0;
        char sign = 0;
        if (std::sscanf(zone.c_str(), "%c%2d:%2d", &sign, &zh, &zm) != 3 || (sign != '+' && sign != '-'))
            return false;
        offset = (sign == '+' ? 1 : -1) * (zh * 3600 + zm * 60);
    }
    const int64_t t = secondsFromCivil(year, month, day, hour, minute);
    result = Date(Since1970{}, static_cast<double>(t) + second - offset);
    return true;
}

} // namespace ns
