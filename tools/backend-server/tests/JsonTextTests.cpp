// Strings written piece by piece read the same as nlohmann::json's own dump,
// whatever mix of plain runs, escapes and multi-byte characters they hold.

#include "JsonText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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
        "\xC3\xA9" "\"" "\xC3\xA9",
    };
    for (const std::string& text : cases) {
        std::string written;
        JsonText::appendString(written, text);
        EXPECT_EQ(written, nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
            << text;
    }
}
