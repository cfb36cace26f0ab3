/*
 * Pins down two strict conversions: text to a finite double, and a double to a whole number
 * between two bounds. Both answer an empty optional instead of a partial or nearest value, so
 * callers can tell a refusal from a zero.
 */
#include "foundation/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(NumberText, OnlyWholeDecimalFiniteTextsAreNumbers) {
    // 1e308 still fits a double, whose largest value is about 1.8e308; 1e999 overflows and is
    // refused instead of becoming infinity.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"12", 12},
        {"-0.5", -0.5},
        {"+3", 3},
        {"1e3", 1000},
        {".5", 0.5},
        {"1e308", 1e308},
        {"", std::nullopt},
        {"nan", std::nullopt},
        {"-nan", std::nullopt},
        {"inf", std::nullopt},
        {"Infinity", std::nullopt},
        {"1e999", std::nullopt},
        {"+-5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"0x10", std::nullopt},
        {"2s", std::nullopt},
        {"1,5", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ns::finiteNumberFromText(text), expected) << '"' << text << '"';
}

TEST(NumberText, WholeNumbersInRangeConvertOnlyWhenTheyFit) {
    // Both bounds belong to the range.
    EXPECT_EQ(ns::wholeNumberInRange(7, 1, 10), 7);
    EXPECT_EQ(ns::wholeNumberInRange(1, 1, 10), 1);
    EXPECT_EQ(ns::wholeNumberInRange(10, 1, 10), 10);
    // NAN compares false with everything, so a check that only rejects v < low or v > high would
    // let it through.
    for (double v : {0.0, 11.0, 2.5, 3e9, -3e9, 1e308, double(NAN), double(INFINITY)})
        EXPECT_EQ(ns::wholeNumberInRange(v, 1, 10), std::nullopt) << v;
    // At the ends of the integer range: 2^63 does not fit, -2^63 and the largest double below 2^63 do.
    constexpr long long lowest = std::numeric_limits<long long>::min();
    constexpr long long highest = std::numeric_limits<long long>::max();
    // Converted to double, the highest integer rounds up to 2^63, so a plain comparison of doubles
    // would accept this value although it does not fit.
    EXPECT_EQ(ns::wholeNumberInRange(9223372036854775808.0, 0, highest), std::nullopt);
    EXPECT_EQ(ns::wholeNumberInRange(-9223372036854775808.0, lowest, 0), lowest);
    EXPECT_EQ(ns::wholeNumberInRange(9223372036854774784.0, 0, highest), 9223372036854774784LL);
    // The bound is one below the value, but as a double it rounds to that very value; the check
    // has to tell them apart as integers.
    EXPECT_EQ(ns::wholeNumberInRange(9223372036854774784.0, 0, 9223372036854774783LL), std::nullopt);
}
