#pragma once

#include "foundation/TimeInterval.h"

#include <string>

namespace ns {

enum ComparisonResult : int { OrderedAscending = -1, OrderedSame = 0, OrderedDescending = 1 };

// A point in time: seconds since 1970-01-01 00:00:00 UTC.
class Date {
public:
    // Now, as ns::Clock tells it.
    Date();

    static Date date() { return Date(); }
    static Date dateWithTimeIntervalSince1970(TimeInterval seconds);
    // Seconds since 2001-01-01 00:00:00 UTC, the platform's reference date.
    static Date dateWithTimeIntervalSinceReferenceDate(TimeInterval seconds);
    static Date dateWithTimeIntervalSinceNow(TimeInterval seconds);
    static Date distantPast();
    static Date distantFuture();

    static constexpr TimeInterval TimeIntervalSince1970ToReferenceDate = 978307200.0;

    TimeInterval timeIntervalSince1970() const { return seconds_; }
    TimeInterval timeIntervalSinceReferenceDate() const {
        return seconds_ - TimeIntervalSince1970ToReferenceDate;
    }
    TimeInterval timeIntervalSinceDate(const Date& other) const { return seconds_ - other.seconds_; }
    TimeInterval timeIntervalSinceNow() const;
    Date dateByAddingTimeInterval(TimeInterval seconds) const;

    ComparisonResult compare(const Date& other) const;
    Date earlierDate(const Date& other) const { return other.seconds_ < seconds_ ? other : *this; }
    Date laterDate(const Date& other) const { return other.seconds_ > seconds_ ? other : *this; }
    bool isEqualToDate(const Date& other) const { return seconds_ == other.seconds_; }

    // "2024-05-01 10:00:00 +0000" (UTC), the text "%@" shows.
    std::string description() const;
    // "2024-05-01T10:00:00.000Z" and back (ns::DateReader's forms: a fraction
    // or none, "Z" or an offset); false, with the fault told when asked, for
    // another form or a day the calendar does not have.
    std::string ISO8601String() const;
    static bool fromISO8601String(const std::string& text, Date& result, std::string* fault = nullptr);

    friend bool operator==(const Date& a, const Date& b) { return a.seconds_ == b.seconds_; }
    friend bool operator!=(const Date& a, const Date& b) { return a.seconds_ != b.seconds_; }
    friend bool operator<(const Date& a, const Date& b) { return a.seconds_ < b.seconds_; }
    friend bool operator<=(const Date& a, const Date& b) { return a.seconds_ <= b.seconds_; }
    friend bool operator>(const Date& a, const Date& b) { return a.seconds_ > b.seconds_; }
    friend bool operator>=(const Date& a, const Date& b) { return a.seconds_ >= b.seconds_; }

private:
    struct Since1970 {};
    Date(Since1970, TimeInterval seconds) : seconds_(seconds) {}

    TimeInterval seconds_;
};

} // namespace ns
