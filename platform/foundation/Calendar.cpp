/*
 * Converts between Date and calendar fields by means of ICU. Each conversion sets up its own ICU
 * calendar for the zone that applies, so no ICU state is shared between calls.
 */
#include "foundation/Calendar.h"

#include <cmath>
#include <memory>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace ns {

namespace {

// The ICU calendar takes ownership of the zone made here.
std::unique_ptr<icu::GregorianCalendar> gregorian(const TimeZone& zone) {
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = std::make_unique<icu::GregorianCalendar>(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone.identifier())), status);
    if (U_FAILURE(status))
        return nullptr;
    return calendar;
}

} // namespace

Calendar::Calendar() : timeZone_(TimeZone::defaultTimeZone()) {}

std::optional<Date> Calendar::dateFromComponents(const DateComponents& c) const {
    auto calendar = gregorian(c.timeZone ? *c.timeZone : timeZone_);
    if (!calendar)
        return std::nullopt;
    // A new ICU calendar holds the current time. Without clearing it, the present milliseconds
    // would stay in the result, as set() does not touch them.
    calendar->clear();
    calendar->setLenient(true);
    // ICU counts months from 0, so month 13 arrives as 12 and rolls over.
    calendar->set(c.year, c.month - 1, c.day, c.hour, c.minute, c.second);
    UErrorCode status = U_ZERO_ERROR;
    UDate millis = calendar->getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return Date::dateWithTimeIntervalSince1970(millis / 1000.0 + c.nanosecond / 1e9);
}

DateComponents Calendar::componentsFromDate(const Date& date) const {
    DateComponents c;
    c.timeZone = timeZone_;
    auto calendar = gregorian(timeZone_);
    if (!calendar)
        return c;
    double seconds = date.timeIntervalSince1970();
    // Rounding down keeps the fraction positive before 1970: -0.25 gives second -1 and 750000000
    // nanoseconds.
    double whole = std::floor(seconds);
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(whole * 1000.0, status);
    c.year = calendar->get(UCAL_EXTENDED_YEAR, status);
    c.month = calendar->get(UCAL_MONTH, status) + 1;
    c.day = calendar->get(UCAL_DATE, status);
    c.hour = calendar->get(UCAL_HOUR_OF_DAY, status);
    c.minute = calendar->get(UCAL_MINUTE, status);
    c.second = calendar->get(UCAL_SECOND, status);
    c.nanosecond = static_cast<int>(std::lround((seconds - whole) * 1e9));
    return c;
}

} // namespace ns
