/*
 * Checks ns::Value, which holds one of several kinds: how it is written to and read from JSON, how
 * it converts and compares, and how deep nesting is refused. JSON has no dates or raw bytes, so
 * these travel as dictionaries with the single key $date or $data and turn back only if the marker
 * is well formed. Asking for another kind, an absent key or an index past the end answers a
 * default or null. The last test covers the hex text of ns::Data.
 */
#include "foundation/Value.h"

#include <gtest/gtest.h>

using ns::Value;

TEST(Value, JSONRoundTripKeepsKindsDatesAndData) {
    // A quarter of a second is exact in binary and in milliseconds, so the round trip loses
    // nothing.
    ns::Date when = ns::Date::dateWithTimeIntervalSince1970(1714557600.25); // 2024-05-01T10:00:00.250Z
    // The blob is built with an explicit length because its first byte is zero, where a C string
    // would end.
    Value record = ns::Dictionary{
        {"name", "Aspirina \"500\" \u00e8"},
        {"count", 42},
        {"price", 3.5},
        {"enabled", true},
        {"missing", nullptr},
        {"updated", when},
        {"blob", ns::Data::fromString(std::string("\x00\x01\xff", 3))},
        {"list", ns::Array{1, "two", ns::Dictionary{{"three", 3.0}}}},
    };
    std::string json = record.toJSON();
    EXPECT_NE(json.find("{\"$date\":\"2024-05-01T10:00:00.250Z\"}"), std::string::npos) << json;
    // The bytes 00 01 ff split into the six-bit values 0, 0, 7 and 63, which are A, A, H and the
    // slash; the slash is written unescaped.
    EXPECT_NE(json.find("{\"$data\":\"AAH/\"}"), std::string::npos) << json;

    auto back = Value::fromJSON(json);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, record);
    // Equality ignores the kind of a number, so 42 coming back as 42.0 would pass above; the kinds
    // need their own checks.
    EXPECT_TRUE((*back)["count"].isInteger());
    EXPECT_TRUE((*back)["price"].isReal());
    EXPECT_TRUE((*back)["enabled"].isBool());
    EXPECT_TRUE((*back)["missing"].isNull());
    ASSERT_TRUE((*back)["updated"].isDate());
    EXPECT_DOUBLE_EQ((*back)["updated"].asDate().timeIntervalSince1970(), 1714557600.25);
    EXPECT_EQ((*back)["blob"].asData().length(), 3u);
    EXPECT_EQ((*back)["list"].at(2)["three"].asDouble(), 3.0);
}

TEST(Value, DateMarkersThatAreNotDatesStayDictionaries) {
    // Three ways to miss the marker form: text that is no date, a valid date beside a second key,
    // and text that is not Base64.
    auto v = Value::fromJSON(
        R"({"a":{"$date":"yesterday"},"b":{"$date":"2024-05-01T10:00:00Z","x":1},"c":{"$data":"@@"}})");
    ASSERT_TRUE(v);
    EXPECT_TRUE((*v)["a"].isDictionary());
    EXPECT_TRUE((*v)["b"].isDictionary());
    EXPECT_TRUE((*v)["c"].isDictionary());
    // Noon at two hours ahead of UTC is 10:00 UTC, hence 1714557600.
    auto offset = Value::fromJSON(R"({"$date":"2024-05-01T12:00:00+02:00"})");
    ASSERT_TRUE(offset && offset->isDate());
    EXPECT_EQ(offset->asDate().timeIntervalSince1970(), 1714557600);
}

TEST(Value, InvalidJSONAnswersNothingWithAReason) {
    std::string error;
    EXPECT_FALSE(Value::fromJSON("{\"a\":", &error));
    EXPECT_FALSE(error.empty());
    // The reason is optional; without a pointer the result alone reports the failure.
    EXPECT_FALSE(Value::fromJSON(""));
}

TEST(Value, AccessorsAnswerDefaultsForOtherKinds) {
    struct Case {
        Value v;
        bool b;
        int64_t i;
        double d;
        std::string s;
        std::string text;
    };
    // Real numbers are cut toward zero, so -2.75 gives -2 and not -3. The text "12" is not parsed
    // here, unlike in UserDefaults::integerForKey, which reads it as 12. asString answers for
    // texts alone, while stringValue also writes out numbers and flags.
    const Case cases[] = {
        {Value(), false, 0, 0, "", ""},
        {Value(true), true, 1, 1, "", "1"},
        {Value(7), true, 7, 7, "", "7"},
        {Value(-2.75), true, -2, -2.75, "", "-2.75"},
        {Value("12"), false, 0, 0, "12", "12"},
        {Value(ns::Array{1}), false, 0, 0, "", ""},
        {Value(ns::Date::dateWithTimeIntervalSince1970(5)), false, 0, 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v.toJSON());
        EXPECT_EQ(c.v.asBool(), c.b);
        EXPECT_EQ(c.v.asInt64(), c.i);
        EXPECT_EQ(c.v.asDouble(), c.d);
        EXPECT_EQ(c.v.asString(), c.s);
        EXPECT_EQ(c.v.stringValue(), c.text);
    }
    // A number is not taken as seconds; the answer is the default date at 0.
    EXPECT_EQ(Value(3).asDate().timeIntervalSince1970(), 0);
    EXPECT_TRUE(Value("x")["key"].isNull());
    EXPECT_TRUE(Value(ns::Dictionary{})["key"].isNull());
    EXPECT_TRUE(Value(ns::Array{}).at(3).isNull());
}

TEST(Value, NumbersCompareByValueOtherKindsByKind) {
    // Integers, reals and flags compare as numbers, but a text or null never equals a number here,
    // even when it looks alike.
    EXPECT_EQ(Value(1), Value(1.0));
    EXPECT_EQ(Value(true), Value(1));
    EXPECT_NE(Value(1), Value("1"));
    EXPECT_NE(Value(), Value(0));
    EXPECT_NE(Value(1.5), Value(1));
}

TEST(Value, LargeUnsignedAndNonFiniteNumbersSurviveJSON) {
    auto big = Value::fromJSON("18446744073709551615");
    ASSERT_TRUE(big);
    // 2^64 - 1 is too large for a signed 64-bit integer, so it is kept as a real.
    EXPECT_TRUE(big->isReal());
    // JSON has no way to write infinity, so null takes its place.
    EXPECT_EQ(Value(std::numeric_limits<double>::infinity()).toJSON(), "null");
}

TEST(Value, JSONNestedBeyondTheLimitIsAFaultNotACrash) {
    // The limit is 512 levels.
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(ns::Value::fromJSON(nested(512)));
    // 513 is the first depth refused, and the error names the limit. A parser that recursed
    // without a limit could run out of stack at 100000.
    for (int depth : {513, 100000}) {
        std::string error;
        EXPECT_FALSE(ns::Value::fromJSON(nested(depth), &error)) << depth;
        EXPECT_NE(error.find("512"), std::string::npos) << error;
    }
    // Brackets inside texts, escaped quotes included, are not nesting.
    auto text = ns::Value::fromJSON(R"({"a": ")" + std::string(1000, '[') + R"(\"{{{", "b": [1]})");
    // The text holds 1000 brackets, well over 512, so parsing succeeds only if the depth count
    // skips texts and does not take the escaped quote for their end.
    ASSERT_TRUE(text);
    EXPECT_EQ((*text)["b"].count(), 1u);
}

TEST(Data, HexTextAndDescriptionGroupFourBytes) {
    struct Case {
        std::vector<uint8_t> bytes;
        std::string hex, description;
    } cases[] = {
        {{}, "", "<>"},
        {{0x0f}, "0f", "<0f>"},
        {{0, 1, 2, 0xab}, "000102ab", "<000102ab>"},
        {{0, 1, 2, 3, 0xff}, "00010203ff", "<00010203 ff>"},
    };
    // hexString runs the digits together, while description adds angle brackets and a space after
    // each full group that has more bytes following: five bytes give one group of four and a
    // single "ff".
    for (const auto& c : cases) {
        ns::Data data(c.bytes);
        EXPECT_EQ(ns::hexString(data.bytes(), data.length()), c.hex);
        EXPECT_EQ(data.description(), c.description);
    }
}
