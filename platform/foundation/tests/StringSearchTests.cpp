// The case-insensitive search and the folded form it compares.
#include "foundation/StringSearch.h"

#include <gtest/gtest.h>

#include <string>

TEST(StringSearch, LetterCaseIsFoldedFullyAndAccentsCount) {
    struct Case {
        const char* text;
        const char* part;
        bool found;
    };
    const Case cases[] = {
        {"Velmarin", "ELM", true},
        {"Velmarin", "vè", false},
        {"Vèlotrin", "VÈL", true},
        {"VÈLOTRIN", "vèl", true},
        {"Maßnahme", "SSN", true},
        {"GROSSO", "ß", true},
        {"ΣΊΣΥΦΟΣ", "σίσυφος", true},
        // The Kelvin sign folds to a small k; a decomposed accent is composed first.
        {"\xe2\x84\xaa"
         "ilo",
         "kilo", true},
        {"Ve\xcc\x80lox", "vèlo", true},
        {"Vèlox", "ve\xcc\x80l", true},
        {"abc", "", false},
        {"", "a", false},
        {"abc", "abcd", false},
        {"5 MG/ML", "mg/ml", true},
        // Bytes that are no UTF-8 compare as the replacement character.
        {"a\xff"
         "b",
         "A\xfe"
         "B",
         true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ns::stringContainsStringCaseInsensitive(c.text, c.part), c.found)
            << c.text << " / " << c.part;
        bool byForms = *c.part != '\0' && ns::caseFoldedForSearch(c.text).find(
                                              ns::caseFoldedForSearch(c.part)) != std::string::npos;
        EXPECT_EQ(byForms, c.found) << c.text << " / " << c.part;
    }
    EXPECT_EQ(ns::caseFoldedForSearch("ABC xyz 09"), "abc xyz 09");
    EXPECT_EQ(ns::caseFoldedForSearch("Straße"), "strasse");
    std::string out = "kept:";
    ns::appendCaseFoldedForSearch(out, "ÀB");
    ns::appendCaseFoldedForSearch(out, "Cd");
    EXPECT_EQ(out, "kept:àbcd");
}
