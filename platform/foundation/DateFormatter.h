#pragma once

#include "foundation/Date.h"
#include "foundation/Locale.h"
#include "foundation/TimeZone.h"

#include <memory>
#include <optional>
#include <string>

namespace ns {

enum DateFormatterStyle : int {
    DateFormatterNoStyle = 0,
    DateFormatterShortStyle,
    DateFormatterMediumStyle,
    DateFormatterLongStyle,
    DateFormatterFullStyle,
};

// Writes and reads dates with a pattern ("MM/dd/yyyy HH:mm:ss", the Unicode
// date pattern syntax) or with date and time styles, on the Gregorian
// calendar. Defaults: the current locale, the default time zone, no pattern
// and no styles (which writes "").
class DateFormatter {
public:
    DateFormatter();
    ~DateFormatter();
    DateFormatter(const DateFormatter& other);
    DateFormatter& operator=(const DateFormatter& other);
    DateFormatter(DateFormatter&&) noexcept;
    DateFormatter& operator=(DateFormatter&&) noexcept;

    // A pattern replaces the styles; setting a style replaces the pattern.
    void setDateFormat(const std::string& pattern);
    const std::string& dateFormat() const { return pattern_; }
    void setDateStyle(DateFormatterStyle style);
    void setTimeStyle(DateFormatterStyle style);
    DateFormatterStyle dateStyle() const { return dateStyle_; }
    DateFormatterStyle timeStyle() const { return timeStyle_; }

    void setTimeZone(const TimeZone& zone);
    const TimeZone& timeZone() const { return timeZone_; }
    void setLocale(const Locale& locale);
    const Locale& locale() const { return locale_; }

    std::string stringFromDate(const Date& date) const;
    // Nothing unless the whole text reads as a date of the pattern.
    std::optional<Date> dateFromString(const std::string& text) const;

private:
    struct Impl;
    Impl& impl() const;
    // Makes the library's formatter after a change; the Impl's lock is held.
    void buildLocked(Impl& impl) const;
    void invalidate();

    std::string pattern_;
    DateFormatterStyle dateStyle_ = DateFormatterNoStyle;
    DateFormatterStyle timeStyle_ = DateFormatterNoStyle;
    bool usesStyles_ = false;
    TimeZone timeZone_;
    Locale locale_;
    mutable std::unique_ptr<Impl> impl_;
};

} // namespace ns
