/*
 * Checks what the standard defaults hold in memory, what synchronize writes to defaults.json, and
 * how stored values read back as integers and flags. Each test creates a TestHome first, which
 * gives it a preferences folder of its own. resetStandardUserDefaults plays the part of a restart:
 * values in memory are dropped, and the next standardUserDefaults call works from the file, so the
 * tests fetch the object again after it.
 */
#include "foundation/TestHome.h"

#include "foundation/Data.h"
#include "foundation/FileManager.h"
#include "foundation/Sandbox.h"
#include "foundation/UserDefaults.h"

#include <gtest/gtest.h>

TEST(UserDefaults, SynchronisedValuesSurviveARestartUnsynchronisedOnesDoNot) {
    ns::TestHome home;
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    defaults.setIntegerForKey(1, "DOWNLOADED_EVERYTHING_ONCE");
    defaults.setObjectForKey("ITALIAN", "KEY_MENU_LANGUAGE");
    defaults.setObjectForKey(ns::Date::dateWithTimeIntervalSince1970(949579200), "WHEN");
    ASSERT_TRUE(defaults.synchronize());
    // Set after synchronize, so it exists in memory alone; the reset must discard it and not save
    // it.
    defaults.setIntegerForKey(5, "NOT_SAVED");

    ns::UserDefaults::resetStandardUserDefaults();
    auto& again = ns::UserDefaults::standardUserDefaults();
    EXPECT_EQ(again.integerForKey("DOWNLOADED_EVERYTHING_ONCE"), 1);
    EXPECT_EQ(again.stringForKey("KEY_MENU_LANGUAGE"), "ITALIAN");
    // The date went through a JSON file and must still come back as a date, not as text or a
    // number.
    EXPECT_EQ(again.objectForKey("WHEN").asDate().timeIntervalSince1970(), 949579200);
    // A missing integer reads as 0, just like a stored 0, while a missing string gives an empty
    // result.
    EXPECT_EQ(again.integerForKey("NOT_SAVED"), 0);
    EXPECT_FALSE(again.stringForKey("ABSENT"));
}

TEST(UserDefaults, TheFileIsWrittenWholeWithNoTemporaryLeftBehind) {
    ns::TestHome home;
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    defaults.setIntegerForKey(0, "ADMIN_MODE");
    ASSERT_TRUE(defaults.synchronize());
    std::string path = home.path() + "/Library/Preferences/defaults.json";
    EXPECT_EQ(defaults.filePath(), path);
    auto text = ns::Data::dataWithContentsOfFile(path);
    ASSERT_TRUE(text);
    auto parsed = ns::Value::fromJSON(text->toString());
    ASSERT_TRUE(parsed);
    // Zero must be written as an integer, neither left out nor turned into false.
    EXPECT_TRUE((*parsed)["ADMIN_MODE"].isInteger());
    EXPECT_EQ((*parsed)["ADMIN_MODE"].asInt64(), 0);
    auto names =
        ns::FileManager::defaultManager().contentsOfDirectoryAtPath(home.path() + "/Library/Preferences");
    ASSERT_TRUE(names);
    // A leftover temporary file would appear in this listing.
    EXPECT_EQ(*names, std::vector<std::string>{"defaults.json"});
}

TEST(UserDefaults, ACorruptFileStartsEmptyAndIsReplacedOnSynchronize) {
    ns::TestHome home;
    std::string path = ns::Sandbox::preferencesPath() + "/defaults.json";
    // Written before the defaults are first requested, so they meet the broken text when they
    // load.
    ASSERT_TRUE(ns::Data::fromString("{not json").writeToFileAtomically(path, true));
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    EXPECT_EQ(defaults.integerForKey("ANY"), 0);
    defaults.setBoolForKey(true, "B");
    EXPECT_TRUE(defaults.synchronize());
    ns::UserDefaults::resetStandardUserDefaults();
    // Read after a reset, so the flag comes from disk and the broken text has been replaced.
    EXPECT_TRUE(ns::UserDefaults::standardUserDefaults().boolForKey("B"));
}

TEST(UserDefaults, IntegerAndBoolReadingOfStoredKinds) {
    ns::TestHome home;
    auto& d = ns::UserDefaults::standardUserDefaults();
    struct Case {
        ns::Value stored;
        long integer;
        bool flag;
    };
    // The two readings differ on purpose for texts: "YES" is a true flag but the integer 0, while
    // "12" works as both. 3.9 is cut to 3, and arrays and dates read as 0 and false.
    const Case cases[] = {
        {ns::Value(2), 2, true},
        {ns::Value(0), 0, false},
        {ns::Value(true), 1, true},
        {ns::Value(3.9), 3, true},
        {ns::Value("12"), 12, true},
        {ns::Value("YES"), 0, true},
        {ns::Value("abc"), 0, false},
        {ns::Value(ns::Array{1}), 0, false},
        {ns::Value(ns::Date::dateWithTimeIntervalSince1970(9)), 0, false},
    };
    for (const auto& c : cases) {
        // Every case reuses the key "K", so the trace names the stored value when a check fails.
        SCOPED_TRACE(c.stored.toJSON());
        d.setObjectForKey(c.stored, "K");
        EXPECT_EQ(d.integerForKey("K"), c.integer);
        EXPECT_EQ(d.boolForKey("K"), c.flag);
    }
    // "K" still holds the date from the last case; storing null must not leave that value
    // readable.
    d.setObjectForKey(ns::Value(), "K");
    EXPECT_TRUE(d.objectForKey("K").isNull());
    EXPECT_EQ(d.integerForKey("K"), 0);
}
