// Reading JSON straight into values: the kinds, the tagged dates and bytes,
// the last of a repeated key, and the depth limit that keeps outside
// documents from exhausting the stack.

#include "foundation/Date.h"
#include "foundation/JSONReader.h"
#include "foundation/Value.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ns::Value;

Value date(double seconds) {
    return Value(ns::Date::dateWithTimeIntervalSince1970(seconds));
}

TEST(JSONReader, ReadsEveryKindIntoValues) {
    // A tag counts only when it is the sole key and its text can be read; otherwise the object
    // stays a dictionary, as with 31 February or the extra key "other". 12:00 at +02:00 is 10:00
    // UTC, hence 1714557600. The largest unsigned 64-bit number is expected as a double, which
    // rounds it.
    const struct {
        const char* text;
        Value expected;
    } cases[] = {
        {"null", Value()},
        {"[true, false, -7, 18446744073709551615, 2.5, \"t\\u00e8xt\"]",
         Value(ns::Array{true, false, -7, 18446744073709551615.0, 2.5, "t\xC3\xA8xt"})},
        {R"({"$date": "2024-05-01T10:00:00.250Z"})", date(1714557600.25)},
        {R"({"$date": "2024-05-01T12:00:00+02:00"})", date(1714557600)},
        {R"({"$date": "not a date"})", Value(ns::Dictionary{{"$date", "not a date"}})},
        {R"({"$date": "2024-02-31T10:00:00Z"})", Value(ns::Dictionary{{"$date", "2024-02-31T10:00:00Z"}})},
        {R"({"$date": "2024-05-01T10:00:00Z", "other": 1})",
         Value(ns::Dictionary{{"$date", "2024-05-01T10:00:00Z"}, {"other", 1}})},
        {R"({"$data": "AAEC"})", Value(ns::Data(std::vector<uint8_t>{0, 1, 2}))},
        {R"({"only": {"$date": "2000-02-03T12:00:00.000Z"}})",
         Value(ns::Dictionary{{"only", date(949579200)}})},
        {R"({"a": 1, "a": 2, "b": {}})", Value(ns::Dictionary{{"a", 2}, {"b", ns::Dictionary{}}})},
        {R"([[], {}, [[1]]])", Value(ns::Array{ns::Array{}, ns::Dictionary{}, ns::Array{ns::Array{1}}})},
    };
    for (const auto& c : cases) {
        auto value = ns::JSONReader::read(c.text);
        // The text "null" must pass this check too: it gives a result that holds an empty value,
        // while a failed read gives no result.
        ASSERT_TRUE(value) << c.text;
        EXPECT_EQ(*value, c.expected) << c.text << " read as " << value->description();
    }
}

TEST(JSONReader, RefusesMalformedTextAndDeepNestingWithAReason) {
    const auto nested = [](int depth, char open, char close) {
        return std::string(static_cast<size_t>(depth), open) + std::string(static_cast<size_t>(depth), close);
    };
    // The limit is inclusive: ten levels pass with a maximum of ten, and the first case below
    // fails with eleven.
    EXPECT_TRUE(ns::JSONReader::read(nested(10, '[', ']'), nullptr, 10));
    // The third text is never closed, yet the reason is its depth and not a parse error, so the
    // limit acts while the text is being read. Its first 50000 brackets pass 64 long before the
    // object is reached.
    const struct {
        std::string text;
        int maximumDepth;
        const char* reason;
    } cases[] = {
        {nested(11, '[', ']'), 10, "nests deeper than 10"},
        {nested(50000, '[', ']'), ns::JSONReader::DefaultMaximumDepth, "nests deeper than 512"},
        {std::string(50000, '[') + "{\"a\":" + std::string(50000, '['), 64, "nests deeper than 64"},
        {"[1, 2", 64, "parse error"},
        {"", 64, "parse error"},
        {"[1] x", 64, "parse error"},
        {"{\"a\" 1}", 64, "parse error"},
    };
    for (const auto& c : cases) {
        std::string error;
        // The message shows only the first 40 characters, as some of these texts are 100000 long.
        EXPECT_FALSE(ns::JSONReader::read(c.text, &error, c.maximumDepth)) << c.text.substr(0, 40);
        // Looks for the reason inside the message, which may say more, such as a position.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // Value's own reading keeps to the default depth.
    EXPECT_FALSE(Value::fromJSON(nested(600, '[', ']')));
}

// A tagged date is read by the one date reader: a day the calendar does not
// have is refused, not carried into the next month.
TEST(JSONReader, TaggedDatesAreReadOnTheCalendar) {
    // An empty optional marks a text that must be refused; a number could not, since -1 is itself
    // a valid time just before 1970. With its offset, 01:00 on 29 February 2024 falls at 23:00 UTC
    // on the 28th. 1900 was no leap year, so its 1 March follows 28 February.
    const struct {
        const char* text;
        std::optional<double> seconds;
    } cases[] = {
        {"2000-02-03T12:00:00Z", 949579200},
        {"2000-02-03T12:00:00.5Z", 949579200.5},
        {"2024-02-29T23:59:59.999Z", 1709251199.999},
        {"1969-12-31T23:59:59.000Z", -1},
        {"2000-02-03T12:00:00.Z", std::nullopt},
        {"2024-02-31T00:00:00Z", std::nullopt},
        {"2023-02-29T00:00:00Z", std::nullopt},
        {"2024-04-31T00:00:00Z", std::nullopt},
        {"2000-13-03T12:00:00Z", std::nullopt},
        {"2000-02-03T24:00:00Z", std::nullopt},
        {"2000-02-03 12:00:00Z", std::nullopt},
        // Offsets, across a leap day and before 1900.
        {"2024-02-29T01:00:00+02:00", 1709161200},
        {"1900-03-01T00:00:00-01:00", -2203887600},
    };
    for (const auto& c : cases) {
        ns::Date date;
        bool read = ns::Date::fromISO8601String(c.text, date);
        EXPECT_EQ(read, c.seconds.has_value()) << c.text;
        // A mismatch was already reported above; this only keeps an empty optional from being
        // read.
        if (read && c.seconds) {
            // Compares with a small tolerance, because a fraction such as .999 has no exact binary
            // form.
            EXPECT_DOUBLE_EQ(date.timeIntervalSince1970(), *c.seconds) << c.text;
        }
    }
}

} // namespace
