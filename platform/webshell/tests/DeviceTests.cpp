/*
 * Checks how the device's version is parsed, stored and compared. The tests share the one object
 * behind currentDevice(), which FreshProcessListener.cpp resets after each test, so the default of
 * 13.0 can be expected in whatever order they run.
 */
#include "webshell/Device.h"

#include <gtest/gtest.h>

using webshell::Device;

TEST(Device, ReportsThirteenUntilSet) {
    EXPECT_EQ(Device::currentDevice().systemVersion(), "13.0");
    EXPECT_TRUE(Device::currentDevice().isOperatingSystemAtLeastVersion({11, 0, 0}));
}

// As text "9.10" and "100.0" would sort wrongly against "11"; as numbers 9 < 11 < 100.
TEST(Device, ComparesVersionsByNumberNotText) {
    struct Case {
        const char* version;
        bool atLeastEleven;
    };
    for (Case c : {Case{"10.3", false}, Case{"10.3.4", false}, Case{"9.10", false}, Case{"11", true},
                   Case{"11.0", true}, Case{"11.0.1", true}, Case{"13.0", true}, Case{"100.0", true}}) {
        SCOPED_TRACE(c.version);
        ASSERT_TRUE(Device::currentDevice().setSystemVersion(c.version));
        EXPECT_EQ(Device::currentDevice().systemVersion(), c.version);
        EXPECT_EQ(Device::currentDevice().isOperatingSystemAtLeastVersion({11, 0, 0}), c.atLeastEleven);
    }
    ASSERT_TRUE(Device::currentDevice().setSystemVersion("11.2"));
    // The minor number decides before the patch, so 11.2 passes 11.1.9. Its absent patch counts as
    // 0, so it fails 11.2.1.
    EXPECT_TRUE(Device::currentDevice().isOperatingSystemAtLeastVersion({11, 1, 9}));
    EXPECT_FALSE(Device::currentDevice().isOperatingSystemAtLeastVersion({11, 2, 1}));
}

TEST(Device, RefusesMalformedVersionsAndKeepsTheOldOne) {
    ASSERT_TRUE(Device::currentDevice().setSystemVersion("10.3"));
    for (const char* bad : {"", "abc", "11.", ".11", "11..0", "11.x", "-1", "11.0.0.0", "11 ", "1e2"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Device::currentDevice().setSystemVersion(bad));
    }
    // Ten refused strings later, 10.3 still stands.
    EXPECT_EQ(Device::currentDevice().systemVersion(), "10.3");
    EXPECT_FALSE(Device::currentDevice().isOperatingSystemAtLeastVersion({11, 0, 0}));
}
