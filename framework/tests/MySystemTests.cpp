/*
 * Checks the switches of MySystem, both the fixed ones and those kept in the user defaults. A
 * table pairs each stored flag's key with its getter and setter, so the same loops run over all of
 * them. A written flag is followed from the getter to the JSON file on disk, and then through a
 * reset of the defaults that plays the part of a restart. Tests that touch stored flags create a
 * TestHome first, so that they work on its preferences.
 */
#include "MySystem.h"

#include "foundation/Data.h"
#include "foundation/Sandbox.h"
#include "foundation/TestHome.h"
#include "foundation/UserDefaults.h"

#include <gtest/gtest.h>

namespace {

// Plain function pointers are enough because the accessors are static. A new stored flag needs
// just one more row in the table below to go through the loops.
struct Flag {
    const char* key;
    bool (*get)();
    void (*set)(bool);
};

const Flag kFlags[] = {
    {"DOWNLOADED_EVERYTHING_ONCE", MySystem::isDownloadEverythingOnce, MySystem::setDownloadEverythingOnce},
    {"KEY_PASSWORD_VALIDATION", MySystem::isPasswordValidated, MySystem::setPasswordValidation},
    {"ADMIN_MODE", MySystem::isAdminMode, MySystem::setAdminMode},
    {"KEY_AUTOCERTIFICATED", MySystem::isAutoCertificated, MySystem::setAutoCertificated},
};

// What the preferences file holds under a key, read straight from disk.
ns::Value onDisk(const std::string& key) {
    // A missing file or unreadable JSON ends as an empty value, which fails the comparison with an
    // expected number.
    auto data = ns::Data::dataWithContentsOfFile(ns::Sandbox::preferencesPath() + "/defaults.json");
    if (!data)
        return ns::Value();
    auto parsed = ns::Value::fromJSON(data->toString());
    return parsed ? (*parsed)[key] : ns::Value();
}

} // namespace

TEST(MySystem, FixedSwitches) {
    EXPECT_FALSE(MySystem::withLateralMenu());
    EXPECT_TRUE(MySystem::withUserDetails());
    EXPECT_TRUE(MySystem::isAutoCertificatedNeeded());
    // Nothing is expected of these two calls except that they return, even though there is no
    // lateral menu.
    MySystem::openLateralMenu();
    MySystem::closeLateralMenu();
    EXPECT_EQ(MySystem::getNavigationBarColor(),
              ui::Color::colorWithRedGreenBlueAlpha(0x2b / 255.0, 0x64 / 255.0, 0xb0 / 255.0, 1));
}

TEST(MySystem, FlagsReadNoOnFirstLaunch) {
    ns::TestHome home;
    for (const auto& f : kFlags)
        EXPECT_FALSE(f.get()) << f.key;
}

TEST(MySystem, EachSetterIsOnDiskAtOnceAndSurvivesARestart) {
    ns::TestHome home;
    for (const auto& f : kFlags) {
        SCOPED_TRACE(f.key);
        f.set(true);
        EXPECT_TRUE(f.get());
        EXPECT_EQ(onDisk(f.key), ns::Value(1));
        // Drops the shared defaults object, so the next read has to come from the file.
        ns::UserDefaults::resetStandardUserDefaults();
        EXPECT_TRUE(f.get());

        f.set(false);
        EXPECT_FALSE(f.get());
        // A key that is absent also reads as 0 through the defaults, so the file itself is
        // checked: false must be stored as an integer 0, not removed.
        EXPECT_TRUE(onDisk(f.key).isInteger());
        EXPECT_EQ(onDisk(f.key).asInt64(), 0);
        ns::UserDefaults::resetStandardUserDefaults();
        EXPECT_FALSE(f.get());
        EXPECT_EQ(ns::UserDefaults::standardUserDefaults().integerForKey(f.key), 0);
    }
}

TEST(MySystem, StoredValuesReadAsThirtyTwoBitIntegers) {
    ns::TestHome home;
    struct Case {
        ns::Value stored;
        bool expected;
    };
    // A number other than 0 in its low 32 bits counts as true, so -1 does too. Text is read as a
    // number, "1" giving true, and what cannot be read counts as 0.
    const Case cases[] = {
        {ns::Value(2), true},
        {ns::Value(-1), true},
        {ns::Value(int64_t(1) << 32), false}, // the low 32 bits are 0
        {ns::Value("1"), true},
        {ns::Value("not a number"), false},
        {ns::Value(ns::Array{}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toJSON());
        // Written past the setter, which could store nothing but 0 or 1.
        ns::UserDefaults::standardUserDefaults().setObjectForKey(c.stored, "ADMIN_MODE");
        EXPECT_EQ(MySystem::isAdminMode(), c.expected);
    }
}
