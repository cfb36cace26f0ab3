#pragma once

#include "foundation/Date.h"
#include "foundation/TimeZone.h"

#include <optional>

namespace ns {

// Fields of a date on the Gregorian calendar. A components' time zone, when
// set, decides over the calendar's.
struct DateComponents {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int nanosecond = 0;
    std::optional<TimeZone> timeZone;
};

// The Gregorian calendar in a time zone (the default one unless set).
class Calendar {
public:
    Calendar();
    static Calendar currentCalendar() { return Calendar(); }

    const TimeZone& timeZone() const { return timeZone_; }
    void setTimeZone(const TimeZone& zone) { timeZone_ = zone; }

    // Fields out of range roll over (month 13 is January of the next year);
    // nothing when the date library fails.
    std::optional<Date> dateFromComponents(const DateComponents& components) const;
    // The fields of a date in the calendar's time zone (which the result carries).
    DateComponents componentsFromDate(const Date& date) const;

private:
    TimeZone timeZone_;
};

} // namespace ns
