/*
 * Checks the helpers of MyUtils by what they return: digests, AES encryption, texts for intervals
 * and dates, colours from hex text, getters on records and the test for empty text. Three of the
 * tests walk a table of cases, so a new edge case there is one more row. Helpers that can fail
 * answer an optional, which is asserted before it is read. The date test changes the default time
 * zone and the current locale, which the whole process shares, and resets both at its end.
 */
#include "MyUtils.h"

#include "foundation/Locale.h"
#include "foundation/TimeZone.h"

#include <gtest/gtest.h>

TEST(MyUtils, Sha256OfTheTextUpToItsFirstZeroByte) {
    struct Case {
        std::string text;
        const char* digest;
    };
    // The length 7 is passed because a string built from the bare literal would end at the zero
    // byte and be the same input as "abc". With it the text really holds "def" after the zero, and
    // the equal digest shows that those bytes are not hashed.
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {std::string("abc\0def", 7), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MyUtils::sha256HashFor(c.text), c.digest);
}

TEST(MyUtils, AesRoundTripsAndFailsOnBadInput) {
    auto plain = ns::Data::fromString("Prezzo riservato");
    auto sealed = MyUtils::AES256EncryptWithKey(plain, "chiave");
    ASSERT_TRUE(sealed);
    EXPECT_EQ(sealed->length(), 32u); // 16 bytes of text plus a block of padding
    EXPECT_EQ(MyUtils::AES256DecryptWithKey(*sealed, "chiave"), plain);
    // The key is zero-filled to 32 bytes: a shorter key is not the same key.
    auto other = MyUtils::AES256DecryptWithKey(*sealed, "chiav");
    // A wrong key usually shows as bad padding and gives no result, but by chance the padding can
    // look right and give other bytes. Both outcomes are accepted here.
    EXPECT_TRUE(!other || *other != plain);
    // Eleven bytes are not a multiple of the 16-byte AES block, so there is nothing to decrypt and
    // the answer is empty.
    EXPECT_FALSE(MyUtils::AES256DecryptWithKey(ns::Data::fromString("not sixteen"), "chiave"));
    // 32 bytes is the longest key taken. One byte more is refused, not cut down to 32.
    EXPECT_TRUE(MyUtils::AES256EncryptWithKey(plain, std::string(32, 'k')));
    EXPECT_FALSE(MyUtils::AES256EncryptWithKey(plain, std::string(33, 'k')));
    // Same key and zero vector: the same cipher text each time.
    EXPECT_EQ(MyUtils::AES256EncryptWithKey(plain, "chiave"), sealed);
}

TEST(MyUtils, TimeIntervalTexts) {
    // 3725.9 is 1 hour (3600), 2 minutes (120) and 5.9 seconds; the fraction is dropped, not
    // rounded.
    EXPECT_EQ(MyUtils::stringFromTimeInterval(3725.9), "01:02:05");
    EXPECT_EQ(MyUtils::stringFromTimeInterval(0), "00:00:00");
    // Hours do not wrap into days: 360000 / 3600 is 100, and the field grows to three digits.
    EXPECT_EQ(MyUtils::stringFromTimeInterval(360000), "100:00:00");
    // Without an hours field the minutes run past 59: 3725 is 62 * 60 + 5.
    EXPECT_EQ(MyUtils::stringMinutesFromTimeInterval(3725), "62:05");
    EXPECT_EQ(MyUtils::stringMinutesFromTimeInterval(59.99), "00:59");
}

TEST(MyUtils, DateTextsInTheDevicesLanguageAndTimeZone) {
    // Both settings come before the formatting, since the texts depend on them. Rome is two hours
    // ahead of UTC in May, so 10:00 UTC reads 12:00.
    ns::TimeZone::setDefaultTimeZone(*ns::TimeZone::timeZoneWithName("Europe/Rome"));
    ns::Locale::setCurrentLocale(ns::Locale::localeWithLocaleIdentifier("it_IT"));
    auto date = ns::Date::dateWithTimeIntervalSince1970(1714557600); // 2024-05-01 10:00 UTC
    EXPECT_EQ(MyUtils::minutesHours(date), "12:00");
    EXPECT_EQ(MyUtils::dayMinutesHours(date), "01 mag, 12:00");
    EXPECT_EQ(MyUtils::dayLongMinutesHours(date), "01 maggio, 12:00");
    ns::Locale::setCurrentLocale(ns::Locale::localeWithLocaleIdentifier("en_US"));
    // Only the month's name follows the language; the day stays in front of it in English too.
    EXPECT_EQ(MyUtils::dayLongMinutesHours(date), "01 May, 12:00");
    ns::TimeZone::resetDefaultTimeZone();
    ns::Locale::resetCurrentLocale();
}

TEST(MyUtils, ColourFromHexText) {
    struct Case {
        std::optional<std::string> text;
        int r, g, b;
    };
    // The digits are read as one number whose low 24 bits are red, green and blue. "f00" is
    // 0x000f00, so green is 15; "blue" stops at the 'l' with 0xb, so blue is 11. Text that does
    // not start with a readable digit gives black, not a failure.
    const Case cases[] = {
        {"#20346f", 32, 52, 111},
        {"20346f", 32, 52, 111},
        {"#FFFFFF", 255, 255, 255},
        {"0x2b64b0", 0x2b, 0x64, 0xb0},
        {"  2b64b0", 0x2b, 0x64, 0xb0},
        {"f00", 0, 15, 0},            // three digits are not expanded
        {"80ff0000", 255, 0, 0},      // of eight digits the first two are ignored
        {"123456789", 255, 255, 255}, // more than 32 bits reads as FFFFFFFF
        {"ab#12", 0, 0, 0xab},        // a later '#' ends the digits read from the start
        {"x#123456", 0, 0, 0},
        {"##123456", 0, 0, 0},
        {"blue", 0, 0, 0xb},
        {"zzz", 0, 0, 0},
        {"", 0, 0, 0},
        {std::nullopt, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("(none)"));
        EXPECT_EQ(MyUtils::colorFromHexString(c.text),
                  ui::Color::colorWithRedGreenBlueAlpha(c.r / 255.0, c.g / 255.0, c.b / 255.0, 1.0));
    }
}

TEST(MyUtils, RecordGettersHandBackWhatTheRecordHolds) {
    ns::Dictionary record = {
        {"objectId", "A1"},  {"Price", 12.5}, // a number under a key read as text stays a number
        {"ValueBoolean", 1}, {"updated", ns::Date::dateWithTimeIntervalSince1970(949579200)},
        {"Owner", nullptr},
    };
    EXPECT_EQ(MyUtils::getJsonStringWithKey(record, "objectId"), ns::Value("A1"));
    auto price = MyUtils::getJsonStringWithKey(record, "Price");
    ASSERT_TRUE(price);
    EXPECT_TRUE(price->isReal());
    EXPECT_EQ(MyUtils::getJsonBooleanWithKey(record, "ValueBoolean"), ns::Value(1));
    // The getter's name does not convert or check anything: text asked for as a number comes back
    // as text.
    EXPECT_EQ(MyUtils::getJsonNumberWithKey(record, "objectId"), ns::Value("A1"));
    EXPECT_TRUE(MyUtils::getJsonDateWithKey(record, "updated")->isDate());
    // A key that holds null gives a null value, while a missing key, as on the next line, gives no
    // value at all.
    EXPECT_TRUE(MyUtils::getJsonStringWithKey(record, "Owner")->isNull());
    EXPECT_FALSE(MyUtils::getJsonStringWithKey(record, "Name"));
    EXPECT_FALSE(MyUtils::getJsonDateWithKey({}, "updated"));
}

TEST(MyUtils, EmptyOrNullTexts) {
    struct Case {
        std::optional<std::string> text;
        bool expected;
    };
    // The word null counts in any mix of cases, but only as the whole text. Nothing is trimmed, so
    // " null" and a lone space are ordinary text.
    const Case cases[] = {{std::nullopt, true}, {"", true},       {"null", true}, {"NULL", true},
                          {"Null", true},       {" null", false}, {"nul", false}, {"nullo", false},
                          {" ", false},         {"x", false}};
    for (const auto& c : cases)
        EXPECT_EQ(MyUtils::isStringEmptyOrNull(c.text), c.expected) << c.text.value_or("(none)");
}
