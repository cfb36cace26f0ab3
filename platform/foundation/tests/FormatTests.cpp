/*
 * Checks a printf-like formatter that also takes %@ for strings, numbers, values and pointers to
 * objects, then the two users of its output: error descriptions and the log. The conversions are
 * run while a table is being built and compared in one loop afterwards. Error texts are tested
 * through the formatter and directly, and the log test reads back what a capture collected while
 * it was alive.
 */
#include "foundation/Error.h"
#include "foundation/Format.h"
#include "foundation/Log.h"

#include <gtest/gtest.h>

TEST(Format, ConversionsTable) {
    struct Case {
        std::string got;
        std::string expected;
    };
    std::shared_ptr<ns::Error> none;
    std::shared_ptr<std::string> text = std::make_shared<std::string>("pointee");
    // An empty pointer and a missing argument both print "(null)", while an unknown conversion and
    // a lone percent sign are copied unchanged. 2.25 lies exactly between 2.2 and 2.3 and rounds
    // to the even digit, giving 2.2. For %x, -1 keeps the 32 bits of an int, hence eight digits.
    const Case cases[] = {
        {ns::format("%@ - %@", "Aspirina", std::string("100 mg")), "Aspirina - 100 mg"},
        {ns::format("%@ (%d)", "News", 3), "News (3)"},
        {ns::format("%d%%", 42), "42%"},
        {ns::format("%.2f", 3.14159), "3.14"},
        {ns::format("\xe2\x82\xac %.2f", 1234.5), "\xe2\x82\xac 1234.50"},
        {ns::format("%02ld:%02ld:%02ld", 1L, 2L, 5L), "01:02:05"},
        {ns::format("%i %@", 5, "minutes ago"), "5 minutes ago"},
        {ns::format("%5s|%-5s|", "ab", "cd"), "   ab|cd   |"},
        {ns::format("%x %X %o", 255, 255u, 8), "ff FF 10"},
        {ns::format("%x", -1), "ffffffff"},
        {ns::format("%lld %llu %zu", -5LL, 5ULL, size_t(7)), "-5 5 7"},
        {ns::format("%c%c", 'o', 'k'), "ok"},
        {ns::format("%e", 1500.0), "1.500000e+03"},
        {ns::format("%g", 0.0001), "0.0001"},
        {ns::format("%@", 2.5), "2.5"},
        {ns::format("%@ %@", ns::Value(7), ns::Value("seven")), "7 seven"},
        {ns::format("%@", none), "(null)"},
        {ns::format("%@", text), "pointee"},
        {ns::format("%@ %@", "only one"), "only one (null)"},
        {ns::format("%2$@ %1$@", "world", "hello"), "hello world"},
        {ns::format("%.3@", "abcdef"), "abc"},
        {ns::format("%5.1f|%-6d|%+d", 2.25, 42, 3), "  2.2|42    |+3"},
        {ns::format("100%"), "100%"},
        {ns::format("%q"), "%q"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(Format, OutsideTextIsNeverReadAsAFormat) {
    // A server text holding conversions and a lone '%' is a value, copied as it is.
    std::string outside = "Sconto 20% su %@ e %d %s %n";
    // Were the inserted text scanned again, its own %@ could take the "x" that belongs to the
    // second place.
    EXPECT_EQ(ns::format("Body: %@ / %@", outside, "x"), "Body: Sconto 20% su %@ e %d %s %n / x");
    EXPECT_EQ(ns::format("%s", outside.c_str()), outside);
}

TEST(Format, ErrorsShowTheirDescription) {
    auto error = ns::Error::errorWithDomainCodeUserInfo("NSURLErrorDomain", -1004,
                                                        {{ns::LocalizedDescriptionKey, "Could not connect"}});
    EXPECT_EQ(ns::format("Error: %@", error),
              "Error: Error Domain=NSURLErrorDomain Code=-1004 \"Could not connect\"");
    // An error without a description shows "(null)" inside the quotes, but its localized
    // description is an empty text. The store error below also has none, yet gets a sentence built
    // from its domain and code.
    EXPECT_EQ(ns::format("%@", ns::Error::emptyError()), "Error Domain= Code=0 \"(null)\"");
    EXPECT_EQ(ns::Error::emptyError()->localizedDescription(), "");
    EXPECT_EQ(ns::Error("Store", 3).localizedDescription(),
              "The operation couldn\u2019t be completed. (Store error 3.)");
}

TEST(Log, CaptureCollectsTextWithoutPrefix) {
    ns::LogCapture capture(true);
    ns::Log("Save error: %@", ns::Error::emptyError());
    ns::Log("plain");
    // Fatal, because the next line indexes into the list and must not run on an empty one.
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0], "Save error: Error Domain= Code=0 \"(null)\"");
    EXPECT_TRUE(capture.contains("plain"));
    capture.clear();
    EXPECT_TRUE(capture.lines().empty());
}
