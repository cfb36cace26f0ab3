/*
 * Checks that fixed instants are written, parsed and split into calendar fields correctly under
 * different time zones and locales. Most formatters come from a helper that sets pattern, zone and
 * locale explicitly, which keeps the results independent of the machine's own settings. The
 * default time zone is shared state: the two tests that change it reset it as their last step, so
 * that later tests do not see it. The remaining tests look at zone offsets, zone names and locale
 * codes directly.
 */
#include "foundation/Calendar.h"
#include "foundation/DateFormatter.h"

#include <gtest/gtest.h>

namespace {

// ASSERT_TRUE cannot be used in a function that returns a value, so an unknown name is reported
// with EXPECT_TRUE and GMT stands in. The test then goes on without reading an empty optional.
ns::TimeZone zone(const std::string& name) {
    auto z = ns::TimeZone::timeZoneWithName(name);
    EXPECT_TRUE(z) << name;
    return z ? *z : ns::TimeZone::timeZoneForSecondsFromGMT(0);
}

ns::DateFormatter formatter(const std::string& pattern, const std::string& tz, const std::string& locale) {
    ns::DateFormatter f;
    f.setDateFormat(pattern);
    f.setTimeZone(zone(tz));
    f.setLocale(ns::Locale::localeWithLocaleIdentifier(locale));
    return f;
}

// 2024-05-01 10:00:00.500 UTC, a Wednesday.
const ns::Date kMay1 = ns::Date::dateWithTimeIntervalSince1970(1714557600.5);

} // namespace

TEST(DateFormatter, PatternsInSeveralTimeZonesAndLanguages) {
    struct Case {
        const char* pattern;
        const char* zone;
        const char* locale;
        const char* expected;
    };
    // The instant is 10:00 UTC. Rome is two hours ahead in May, Los Angeles seven behind, and
    // Kolkata five and a half ahead, which gives 15:30. Kiritimati is fourteen ahead, so there it
    // is already midnight of 2 May, a Thursday.
    const Case cases[] = {
        {"MM/dd/yyyy HH:mm:ss", "UTC", "en_US_POSIX", "05/01/2024 10:00:00"},
        {"MM/dd/yyyy HH:mm:ss", "Europe/Rome", "en_US_POSIX", "05/01/2024 12:00:00"},
        {"MM/dd/yyyy HH:mm:ss", "America/Los_Angeles", "en_US_POSIX", "05/01/2024 03:00:00"},
        {"HH:mm", "Asia/Kolkata", "it_IT", "15:30"},
        {"dd MMM, HH:mm", "Europe/Rome", "it_IT", "01 mag, 12:00"},
        {"dd MMMM, HH:mm", "Europe/Rome", "it_IT", "01 maggio, 12:00"},
        {"dd MMMM, HH:mm", "UTC", "en_US", "01 May, 10:00"},
        {"dd MMMM YYYY", "UTC", "en_US", "01 May 2024"},
        {"EEEE", "Pacific/Kiritimati", "en_US", "Thursday"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + c.zone + " " + c.locale);
        EXPECT_EQ(formatter(c.pattern, c.zone, c.locale).stringFromDate(kMay1), c.expected);
    }
}

TEST(DateFormatter, WeekBasedYearDiffersAtTheTurnOfTheYear) {
    // 2024-12-30 belongs to week 1 of 2025.
    auto date = ns::Date::dateWithTimeIntervalSince1970(1735560000);
    // YYYY is the year that the week belongs to and yyyy the calendar year. 30 December 2024 is a
    // Monday whose week runs to 5 January, so the two patterns differ on this day although they
    // agree on 1 May.
    EXPECT_EQ(formatter("dd MMMM YYYY", "UTC", "it_IT").stringFromDate(date), "30 dicembre 2025");
    EXPECT_EQ(formatter("dd MMMM yyyy", "UTC", "it_IT").stringFromDate(date), "30 dicembre 2024");
}

TEST(DateFormatter, ParsesOnlyWholeTextsOfThePattern) {
    auto f = formatter("MM/dd/yyyy HH:mm:ss", "UTC", "en_US_POSIX");
    auto parsed = f.dateFromString("02/03/2000 12:00:00");
    ASSERT_TRUE(parsed);
    // 33 days and 12 hours after the start of 2000, which is 946684800.
    EXPECT_EQ(parsed->timeIntervalSince1970(), 949579200);
    EXPECT_FALSE(f.dateFromString("02/03/2000 12:00:00 extra"));
    // Month 13 and day 45 are refused, not carried over into the next year and month.
    EXPECT_FALSE(f.dateFromString("13/45/2000 12:00:00"));
    EXPECT_FALSE(f.dateFromString("yesterday"));

    // Rome is one hour ahead of UTC in February, so 13:00 there is the same instant as 12:00 UTC
    // above.
    auto rome =
        formatter("MM/dd/yyyy HH:mm:ss", "Europe/Rome", "en_US_POSIX").dateFromString("02/03/2000 13:00:00");
    ASSERT_TRUE(rome);
    EXPECT_EQ(*rome, *parsed);
}

TEST(DateFormatter, StylesReplaceThePatternAndNoStyleWritesNothing) {
    ns::DateFormatter f;
    f.setTimeZone(zone("UTC"));
    f.setLocale(ns::Locale::localeWithLocaleIdentifier("en_US"));
    // With neither a pattern nor a style set the result is an empty text, not some default form.
    EXPECT_EQ(f.stringFromDate(kMay1), "");
    f.setDateFormat("yyyy");
    EXPECT_EQ(f.stringFromDate(kMay1), "2024");
    f.setDateStyle(ns::DateFormatterShortStyle);
    EXPECT_EQ(f.stringFromDate(kMay1), "5/1/24");
    // The later call wins in both directions: the style replaced the first pattern, and this
    // pattern now replaces the style.
    f.setDateFormat("yyyy");
    EXPECT_EQ(f.stringFromDate(kMay1), "2024");
    ns::DateFormatter copy = f;
    EXPECT_EQ(copy.stringFromDate(kMay1), "2024");
}

TEST(DateFormatter, DefaultsFollowTheDefaultTimeZone) {
    ns::TimeZone::setDefaultTimeZone(zone("Asia/Tokyo"));
    ns::DateFormatter f;
    f.setDateFormat("HH");
    // 10:00 UTC is 19:00 in Tokyo, nine hours ahead. The check is not a fatal one, so the reset
    // below is reached even when it fails.
    EXPECT_EQ(f.stringFromDate(kMay1), "19");
    ns::TimeZone::resetDefaultTimeZone();
}

TEST(TimeZone, NamesOffsetsAndAbbreviations) {
    EXPECT_FALSE(ns::TimeZone::timeZoneWithName("Mars/Olympus"));
    EXPECT_FALSE(ns::TimeZone::timeZoneWithName(""));
    // The offset depends on the date asked about: two hours in May with summer time, one hour in
    // February without it.
    EXPECT_EQ(zone("Europe/Rome").secondsFromGMTForDate(kMay1), 7200);
    EXPECT_EQ(zone("Europe/Rome").secondsFromGMTForDate(ns::Date::dateWithTimeIntervalSince1970(949579200)),
              3600);
    // A zone made from seconds has a fixed offset and gets its name from it: -28800 seconds is
    // eight hours behind, hence "GMT-0800".
    auto fixed = ns::TimeZone::timeZoneForSecondsFromGMT(-8 * 3600);
    EXPECT_EQ(fixed.name(), "GMT-0800");
    EXPECT_EQ(fixed.secondsFromGMTForDate(kMay1), -28800);
    auto utc = ns::TimeZone::timeZoneWithAbbreviation("UTC");
    ASSERT_TRUE(utc);
    EXPECT_EQ(utc->secondsFromGMTForDate(kMay1), 0);
    EXPECT_FALSE(ns::TimeZone::timeZoneWithAbbreviation("XYZ"));
}

TEST(Calendar, ComponentsInTheirOwnTimeZoneGiveTheSameDateEverywhere) {
    for (const char* local : {"UTC", "Europe/Rome", "America/Los_Angeles", "Pacific/Auckland"}) {
        SCOPED_TRACE(local);
        ns::TimeZone::setDefaultTimeZone(zone(local));
        ns::DateComponents c;
        c.year = 2000;
        c.month = 2;
        c.day = 3;
        c.hour = 12;
        // The zone carried by the components outranks the default one, so noon UTC gives the same
        // instant in each round. Minutes and seconds are left unset and count as zero.
        c.timeZone = ns::TimeZone::timeZoneWithAbbreviation("UTC");
        auto date = ns::Calendar().dateFromComponents(c);
        ASSERT_TRUE(date);
        EXPECT_EQ(date->timeIntervalSince1970(), 949579200);
    }
    ns::TimeZone::resetDefaultTimeZone();
}

TEST(Calendar, ComponentsFromADateInTheCalendarsZone) {
    ns::Calendar calendar;
    calendar.setTimeZone(zone("Europe/Rome"));
    auto c = calendar.componentsFromDate(kMay1);
    EXPECT_EQ(c.year, 2024);
    EXPECT_EQ(c.month, 5);
    EXPECT_EQ(c.day, 1);
    EXPECT_EQ(c.hour, 12);
    // The half second of the instant. 0.5 is exact in binary, so the nanoseconds can be compared
    // for equality.
    EXPECT_EQ(c.nanosecond, 500000000);
}

TEST(Locale, PreferredLanguagesAndCodes) {
    ns::Locale::setPreferredLanguages({"de-AT", "en"});
    EXPECT_EQ(ns::Locale::preferredLanguages().front(), "de-AT");
    auto it = ns::Locale::localeWithLocaleIdentifier("it_IT");
    EXPECT_EQ(it.languageCode(), "it");
    EXPECT_EQ(it.countryCode(), "IT");
    // The country is found behind the script part "Hans", so it is not simply the second piece of
    // the identifier. Hyphens are accepted as separators as well as underscores.
    EXPECT_EQ(ns::Locale::localeWithLocaleIdentifier("zh-Hans-CN").countryCode(), "CN");
}
