// Strings written piece by piece read the same as nlohmann::json's own dump,
// whatever mix of plain runs, escapes and multi-byte characters they hold.

#include "JsonText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>

using namespace backendserver;

TEST(JsonText, StringsAreWrittenAsTheLibraryDumpsThem) {
    const std::string cases[] = {
        "",
        "plain text of a medicine 20 mg",
        "\"quoted\" at both ends\"",
        "back\\slash\\",
        "tab\tnew\nline\rform\fback\b",
        std::string("nul\0and\x1f", 9),
        "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x92\x8A end",
        "bad \xC3 lead, \xFF byte",
        // Sequences cut short, at the end or by a byte that cannot follow: one U+FFFD each.
        "cut \xE2\x82",
        "cut \xE2\x82"
        "A",
        "cut \xF0\x9F\x92",
        "cut \xF0\x9F\x92\xC3\xA9",
        "cut \xF0\x9F",
        "\xE2\x82\xE2\x82\xAC",
        // Bytes that no sequence has there.
        "\xE0\x80 \xED\xA0\x80 \xF4\x90\x80\x80 \xC0\xAF \x80\xBF",
        "\xC3\xA9"
        "\""
        "\xC3\xA9",
    };
    for (const std::string& text : cases) {
        std::string written;
        JsonText::appendString(written, text);
        EXPECT_EQ(written,
                  nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
            << text;
    }
}

TEST(JsonText, NumbersAreWrittenAsTheLibraryDumpsThem) {
    for (long long value : {0LL, 7LL, -42LL, 9007199254740993LL, std::numeric_limits<long long>::max(),
                            std::numeric_limits<long long>::min()}) {
        std::string written;
        JsonText::appendInteger(written, value);
        EXPECT_EQ(written, nlohmann::json(value).dump()) << value;
    }
    // Reals keep a fraction or an exponent, so that they read back as reals.
    for (double value : {0.0, -0.0, 2.0, 0.1, -1.5, 1e16, 1e300, 5e-324, 123456789.125,
                         std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity()}) {
        std::string written;
        JsonText::appendReal(written, value);
        EXPECT_EQ(written, nlohmann::json(value).dump()) << value;
        if (std::isfinite(value)) {
            EXPECT_TRUE(nlohmann::json::parse(written).is_number_float()) << written;
        }
    }
}
