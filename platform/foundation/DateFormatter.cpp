/*
 * Formats and parses dates through ICU, building the ICU formatter lazily from the stored
 * settings. Each setter changes a setting and calls invalidate(), and the next stringFromDate or
 * dateFromString rebuilds under the Impl's lock. Settings that give no usable formatter are not
 * reported when set; they show later as "" or as no date.
 */
#include "foundation/DateFormatter.h"

#include <memory>
#include <mutex>
#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace ns {

// The date library's formatter, made when first needed after a change;
// formatting and parsing take the lock, as the library's formatters are not
// safe to share between threads.
struct DateFormatter::Impl {
    std::mutex mutex;
    std::unique_ptr<icu::DateFormat> format;
    // True once a build was tried, even when it gave no format, so that settings without a usable
    // formatter are not tried again on every call.
    bool built = false;
};

namespace {

icu::DateFormat::EStyle icuStyle(DateFormatterStyle style) {
    switch (style) {
    case DateFormatterShortStyle:
        return icu::DateFormat::kShort;
    case DateFormatterMediumStyle:
        return icu::DateFormat::kMedium;
    case DateFormatterLongStyle:
        return icu::DateFormat::kLong;
    case DateFormatterFullStyle:
        return icu::DateFormat::kFull;
    // NoStyle becomes kNone, which leaves that half out: no date style with a short time style
    // writes just the time.
    default:
        return icu::DateFormat::kNone;
    }
}

} // namespace

DateFormatter::DateFormatter()
    : timeZone_(TimeZone::defaultTimeZone()), locale_(Locale::currentLocale()),
      impl_(std::make_unique<Impl>()) {}

DateFormatter::~DateFormatter() = default;

// Copies the settings but makes a fresh Impl, as a mutex cannot be copied and two formatters must
// not share one ICU object. The copy builds its own when first used.
DateFormatter::DateFormatter(const DateFormatter& other)
    : pattern_(other.pattern_), dateStyle_(other.dateStyle_), timeStyle_(other.timeStyle_),
      usesStyles_(other.usesStyles_), timeZone_(other.timeZone_), locale_(other.locale_),
      impl_(std::make_unique<Impl>()) {}

DateFormatter& DateFormatter::operator=(const DateFormatter& other) {
    if (this != &other) {
        pattern_ = other.pattern_;
        dateStyle_ = other.dateStyle_;
        timeStyle_ = other.timeStyle_;
        usesStyles_ = other.usesStyles_;
        timeZone_ = other.timeZone_;
        locale_ = other.locale_;
        invalidate();
    }
    return *this;
}

// Moving copies, so the moved-from formatter keeps its settings and its Impl and stays usable.
DateFormatter::DateFormatter(DateFormatter&& other) noexcept
    : DateFormatter(static_cast<const DateFormatter&>(other)) {}

DateFormatter& DateFormatter::operator=(DateFormatter&& other) noexcept {
    return *this = static_cast<const DateFormatter&>(other);
}

DateFormatter::Impl& DateFormatter::impl() const {
    if (!impl_)
        impl_ = std::make_unique<Impl>();
    return *impl_;
}

// The lock guards the ICU object, not the settings, which the setters write before calling this. A
// setter must therefore not run while another thread uses the same formatter.
void DateFormatter::invalidate() {
    Impl& i = impl();
    std::lock_guard<std::mutex> lock(i.mutex);
    i.format.reset();
    i.built = false;
}

void DateFormatter::setDateFormat(const std::string& pattern) {
    pattern_ = pattern;
    // The stored styles stay but are passed over. If a date style was set earlier, a later
    // setTimeStyle brings it back along with the time style.
    usesStyles_ = false;
    invalidate();
}

void DateFormatter::setDateStyle(DateFormatterStyle style) {
    dateStyle_ = style;
    usesStyles_ = true;
    invalidate();
}

void DateFormatter::setTimeStyle(DateFormatterStyle style) {
    timeStyle_ = style;
    usesStyles_ = true;
    invalidate();
}

void DateFormatter::setTimeZone(const TimeZone& zone) {
    timeZone_ = zone;
    invalidate();
}

void DateFormatter::setLocale(const Locale& locale) {
    locale_ = locale;
    invalidate();
}

namespace {

std::unique_ptr<icu::DateFormat> build(const std::string& pattern, bool usesStyles,
                                       DateFormatterStyle dateStyle, DateFormatterStyle timeStyle,
                                       const TimeZone& zone, const Locale& locale) {
    icu::Locale icuLocale(locale.localeIdentifier().c_str());
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateFormat> format;
    if (usesStyles) {
        if (dateStyle == DateFormatterNoStyle && timeStyle == DateFormatterNoStyle)
            return nullptr;
        format.reset(
            icu::DateFormat::createDateTimeInstance(icuStyle(dateStyle), icuStyle(timeStyle), icuLocale));
    } else {
        if (pattern.empty())
            return nullptr;
        format =
            std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString::fromUTF8(pattern), icuLocale, status);
    }
    if (!format || U_FAILURE(status))
        return nullptr;
    status = U_ZERO_ERROR;
    // The calendar takes over the zone, and adoptCalendar below hands the calendar to the format.
    // Until that call nothing else owns it, so the failure path deletes it by hand.
    auto* calendar = new icu::GregorianCalendar(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone.identifier())), icuLocale, status);
    if (U_FAILURE(status)) {
        delete calendar;
        return nullptr;
    }
    format->adoptCalendar(calendar);
    // Comes after adoptCalendar because leniency is also kept in the calendar. Strict reading
    // refuses February 30 instead of rolling it into March.
    format->setLenient(false);
    return format;
}

} // namespace

void DateFormatter::buildLocked(Impl& i) const {
    if (!i.built) {
        i.format = build(pattern_, usesStyles_, dateStyle_, timeStyle_, timeZone_, locale_);
        i.built = true;
    }
}

std::string DateFormatter::stringFromDate(const Date& date) const {
    Impl& i = impl();
    std::lock_guard<std::mutex> lock(i.mutex);
    buildLocked(i);
    if (!i.format)
        return "";
    icu::UnicodeString text;
    // ICU counts milliseconds since 1970, so 1.5 s is passed as 1500.
    i.format->format(date.timeIntervalSince1970() * 1000.0, text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::optional<Date> DateFormatter::dateFromString(const std::string& text) const {
    Impl& i = impl();
    std::lock_guard<std::mutex> lock(i.mutex);
    buildLocked(i);
    if (!i.format)
        return std::nullopt;
    icu::UnicodeString input = icu::UnicodeString::fromUTF8(text);
    icu::ParsePosition position(0);
    UDate millis = i.format->parse(input, position);
    // A failed parse returns 0, which is also a real date in 1970, so the position decides. With
    // the pattern "MM/dd/yyyy", "05/01/2024x" stops at index 10 of 11 and gives nothing.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length())
        return std::nullopt;
    return Date::dateWithTimeIntervalSince1970(millis / 1000.0);
}

} // namespace ns
