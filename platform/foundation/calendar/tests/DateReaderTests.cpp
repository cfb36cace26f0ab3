/*
 * Checks both readers of DateReader against tables of texts, each paired with its expected
 * milliseconds or with words from the expected fault. An absent milliseconds value marks a text
 * that must be refused. The loops check first that acceptance matches the table and only then look
 * at the time or the fault, and they attach the text to failures so that the row can be found. A
 * separate test covers fractions finer than a millisecond.
 */
#include "foundation/calendar/DateReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using ns::DateReader;

// Every wire form the applications and the sample backend read, with the
// milliseconds since 1970 each stands for, or the words its fault must hold.
TEST(DateReader, ReadsTheWireFormsAndRefusesImpossibleDates) {
    // The accepted rows include values on both sides of 1970 and at the ends of the four-digit
    // years. With an offset, 2024-02-29T01:00:00+02:00 is 23:00 UTC on the 28th, 1709161200000.
    // The row with .0079 expects 7 milliseconds because the remainder is cut, not rounded.
    // February 29 is accepted for 2000 but refused for 1900, since a century year is a leap year
    // only when 400 divides it.
    const struct {
        const char* text;
        std::optional<std::int64_t> milliseconds;
        const char* fault;
    } cases[] = {
        {"2000-02-03T12:00:00.000Z", 949579200000, ""},
        {"2000-02-03T12:00:00Z", 949579200000, ""},
        {"2000-02-03T12:00:00.5Z", 949579200500, ""},
        {"2000-02-03T12:00:00.007Z", 949579200007, ""},
        {"2000-02-03T12:00:00.0079Z", 949579200007, ""},
        {"2000-02-03T12:00:00.000z", 949579200000, ""},
        {"1969-12-31T23:59:59.999Z", -1, ""},
        {"1970-01-01T00:00:00.000Z", 0, ""},
        {"2024-02-29T23:59:59.999Z", 1709251199999, ""},
        {"2000-02-29T00:00:00Z", 951782400000, ""},
        {"2024-02-29T01:00:00+02:00", 1709161200000, ""},
        {"1900-03-01T00:00:00-01:00", -2203887600000, ""},
        {"2024-05-01T10:00:00-05:30", 1714577400000, ""},
        {"0001-01-01T00:00:00Z", -62135596800000, ""},
        {"9999-12-31T23:59:59.999Z", 253402300799999, ""},
        // Days the calendar does not have.
        {"2024-02-30T00:00:00Z", std::nullopt, "the month has no day 30"},
        {"2024-02-31T00:00:00Z", std::nullopt, "the month has no day 31"},
        {"2023-02-29T00:00:00Z", std::nullopt, "the month has no day 29"},
        {"1900-02-29T00:00:00Z", std::nullopt, "the month has no day 29"},
        {"2024-04-31T00:00:00Z", std::nullopt, "the month has no day 31"},
        {"2024-06-31T00:00:00Z", std::nullopt, "the month has no day 31"},
        {"2024-09-31T00:00:00Z", std::nullopt, "the month has no day 31"},
        {"2024-11-31T00:00:00Z", std::nullopt, "the month has no day 31"},
        {"2024-01-00T00:00:00Z", std::nullopt, "the month has no day 0"},
        {"2024-13-01T00:00:00Z", std::nullopt, "there is no month 13"},
        {"2024-00-01T00:00:00Z", std::nullopt, "there is no month 0"},
        // Times of day out of range.
        {"2000-02-03T24:00:00Z", std::nullopt, "time of day"},
        {"2000-02-03T12:60:00Z", std::nullopt, "time of day"},
        {"2000-02-03T12:00:60Z", std::nullopt, "time of day"},
        {"2000-02-03T12:00:00+24:00", std::nullopt, "offset is out of range"},
        // Other forms.
        {"2000-02-03 12:00:00Z", std::nullopt, "expected 'T' at position 11"},
        {"2000-02-03T12:00:00.000", std::nullopt, "expected 'Z' or an offset at position 24"},
        {"2000-02-03T12:00:00.Z", std::nullopt, "expected a digit of the fraction at position 21"},
        {"2000-02-03T12:00:00Z ", std::nullopt, "expected the end at position 21"},
        {"2000-2-3T12:00:00Z", std::nullopt, "expected a month of 2 digits at position 7"},
        {"2000-02-03T12:00:00+0100", std::nullopt, "expected ':' at position 23"},
        {"20000-02-03T12:00:00Z", std::nullopt, "expected '-' at position 5"},
        {"", std::nullopt, "expected a year of 4 digits at position 1"},
        {"x", std::nullopt, "expected a year of 4 digits at position 1"},
    };
    for (const auto& c : cases) {
        const auto reading = DateReader::readISO8601(c.text);
        // ASSERT leaves the test on a mismatch, so the lines below never read milliseconds from a
        // Reading without a time. The remaining rows are then not run.
        ASSERT_EQ(reading.time.has_value(), c.milliseconds.has_value()) << c.text << ": " << reading.fault;
        if (c.milliseconds) {
            EXPECT_EQ(reading.milliseconds(), *c.milliseconds) << c.text;
            EXPECT_EQ(reading.fault, "") << c.text;
        } else {
            // rfind with start position 0 can match only at the beginning, so this checks that the
            // fault opens by quoting the text.
            EXPECT_EQ(reading.fault.rfind("'" + std::string(c.text) + "' is not a date: ", 0), 0u)
                << reading.fault;
            // A substring is enough here, so a row may give just the telling words, such as "time
            // of day".
            EXPECT_NE(reading.fault.find(c.fault), std::string::npos) << c.text << ": " << reading.fault;
        }
    }
}

TEST(DateReader, KeepsTheFractionToTheMicrosecond) {
    // The reader keeps 123456 of the nine digits. EXPECT_DOUBLE_EQ allows 4 units in the last
    // place, about 0.0000005 at this size, so rounding up to .123457 would still fail.
    EXPECT_DOUBLE_EQ(DateReader::readISO8601("2000-02-03T12:00:00.123456789Z").seconds(), 949579200.123456);
    // Before 1970 the fraction still counts forward: one second before the epoch plus 500000
    // microseconds is -500000, or -0.5 seconds.
    EXPECT_DOUBLE_EQ(DateReader::readISO8601("1969-12-31T23:59:59.5Z").seconds(), -0.5);
}

TEST(DateReader, ReadsTheQueryForm) {
    // Some positions worth tracing: "2/3/2000" fails at 2, where the second month digit should be.
    // "02/03/2000 12:00" has 16 characters, so the missing colon is reported at 17. The ISO text
    // gives "20" as a month and fails at position 3 on the missing slash, not on the month,
    // because ranges are checked after the layout.
    const struct {
        const char* text;
        std::optional<std::int64_t> milliseconds;
        const char* fault;
    } cases[] = {
        {"02/03/2000 12:00:00", 949579200000, ""},
        {"02/29/2000 23:59:59", 951868799000, ""},
        {"12/31/1969 23:59:59", -1000, ""},
        {"02/29/2001 12:00:00", std::nullopt, "the month has no day 29"},
        {"04/31/2024 12:00:00", std::nullopt, "the month has no day 31"},
        {"13/01/2000 00:00:00", std::nullopt, "there is no month 13"},
        {"02/03/2000 24:00:00", std::nullopt, "time of day"},
        {"2/3/2000 12:00:00", std::nullopt, "expected a month of 2 digits at position 2"},
        {"02/03/2000 12:00", std::nullopt, "expected ':' at position 17"},
        {"02/03/2000T12:00:00", std::nullopt, "expected ' ' at position 11"},
        {"02/03/2000 12:00:00 ", std::nullopt, "expected the end at position 20"},
        {"2000-02-03T12:00:00Z", std::nullopt, "expected '/' at position 3"},
    };
    for (const auto& c : cases) {
        const auto reading = DateReader::readQueryDate(c.text);
        // Stops before the dereference below when a row expected to be read was refused, and
        // prints the fault that explains why.
        ASSERT_EQ(reading.time.has_value(), c.milliseconds.has_value()) << c.text << ": " << reading.fault;
        if (c.milliseconds)
            EXPECT_EQ(reading.milliseconds(), *c.milliseconds) << c.text;
        else
            EXPECT_NE(reading.fault.find(c.fault), std::string::npos) << c.text << ": " << reading.fault;
    }
}

} // namespace
