/*
 * Keeps a moment as one double, seconds since 1970 in UTC, and turns it into text and back. The
 * factories convert their argument to that epoch and build through the private Since1970
 * constructor, so comparisons need no conversion. Both text forms go through utcText and
 * utcFields, while reading is left to DateReader.
 */
#include "foundation/Date.h"

#include "foundation/Clock.h"
#include "foundation/calendar/DateReader.h"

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
    // floor, unlike truncation, keeps the milliseconds from going negative before 1970: -0.25
    // gives whole -1 and 750 ms, shown as 23:59:59.750.
    double whole = std::floor(seconds);
    millis = static_cast<int>(std::lround((seconds - whole) * 1000));
    // Rounding can reach a full second, as 1.9996 does; it is carried so that the text reads
    // 02.000 and not 01.1000.
    if (millis == 1000) {
        whole += 1;
        millis = 0;
    }
    // Tested before the cast, since converting a double that time_t cannot hold is undefined; the
    // negated form also turns NaN away.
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
    // utcText passes the milliseconds last; this format has no place for them, and snprintf
    // ignores surplus arguments.
    return utcText(seconds_, "%04d-%02d-%02d %02d:%02d:%02d +0000");
}

std::string Date::ISO8601String() const {
    return utcText(seconds_, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ");
}

bool Date::fromISO8601String(const std::string& text, Date& result, std::string* fault) {
    const auto reading = DateReader::readISO8601(text);
    if (!reading) {
        if (fault)
            *fault = reading.fault;
        return false;
    }
    // Written only on success, so the caller's earlier value survives a failed reading.
    result = Date(Since1970{}, reading.seconds());
    return true;
}

} // namespace ns
