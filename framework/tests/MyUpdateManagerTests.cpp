// Last-update dates kept as local constant rows, with their fixed default.
#include "TestHome.h"

#include "MyConstants.h"
#include "MyCoreDataManager.h"
#include "MyDataManager.h"
#include "MyMedicine.h"
#include "MyUpdateManager.h"

#include "foundation/TimeZone.h"
#include "store/ManagedObjectContext.h"

namespace {

// Given in seconds since 1970, so the expected value does not itself depend on a time zone.
const ns::Date defaultDate = ns::Date::dateWithTimeIntervalSince1970(949579200); // 2000-02-03 12:00:00 UTC

// Returns each row with the key rather than the first match, so the tests can notice duplicates.
std::vector<std::shared_ptr<MyConstants>> rows(const std::string& key) {
    std::vector<std::shared_ptr<MyConstants>> found;
    auto all = MyCoreDataManager::instance()->fetchAllEntitiesOfType("MyConstants");
    EXPECT_TRUE(all);
    // A failed fetch has been reported by the line above and is then treated as an empty list.
    for (const auto& object : all.value_or(cd::ObjectArray{}))
        if (auto row = std::dynamic_pointer_cast<MyConstants>(object); row && row->key() == key)
            found.push_back(row);
    return found;
}

TEST(MyUpdateManager, DefaultDateIsTheSameInEveryTimeZone) {
    // The offsets run from eight hours behind UTC in winter to fourteen ahead, with one of 5:45
    // among them. A default worked out in local time would move by that much.
    for (const char* zone :
         {"UTC", "Europe/Rome", "America/Los_Angeles", "Asia/Kathmandu", "Pacific/Kiritimati"}) {
        auto timeZone = ns::TimeZone::timeZoneWithName(zone);
        ASSERT_TRUE(timeZone) << zone;
        ns::TimeZone::setDefaultTimeZone(*timeZone);
        EXPECT_EQ(MyUpdateManager::instance()->getDefaultDate(), defaultDate) << zone;
    }
    // The default zone is shared by the whole process, so it is put back for the tests that
    // follow.
    ns::TimeZone::resetDefaultTimeZone();
}

TEST(MyUpdateManager, ANewStoreStartsFromTheDefaultDateWithOneRow) {
    TestHome home;
    auto manager = MyUpdateManager::instance();
    EXPECT_EQ(manager->getLastUpdate_Constants(), defaultDate);
    // The first call creates the row and this one has to find it, hence the single row expected
    // below.
    EXPECT_EQ(manager->getLastUpdate_Constants(), defaultDate);
    EXPECT_FALSE(MyCoreDataManager::instance()->managedObjectContext()->hasChanges()); // saved
    auto found = rows("KEY_LAST_UPDATE_CONSTANTS");
    // Fatal, because the next lines index the first row.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(found[0]->entityID());
    EXPECT_FALSE(found[0]->status());
    // Not among the enabled constants.
    EXPECT_TRUE(MyDataManager::instance()->allConstants()->empty());
}

TEST(MyUpdateManager, ASavedDateIsReadBackPerTable) {
    TestHome home;
    auto manager = MyUpdateManager::instance();
    // The half second shows that fractions survive the round trip.
    const auto date = ns::Date::dateWithTimeIntervalSince1970(1714557600.5);
    manager->saveLastUpdate_Medicine_02(date);
    EXPECT_EQ(manager->getLastUpdate_Medicine_02(), date);
    EXPECT_EQ(manager->getLastUpdate_Medicine_01(), defaultDate);
    EXPECT_EQ(manager->getLastUpdate_Medicine_03(), defaultDate);
    // Saving no date empties the row but keeps it. The read then gives no date, whereas a table
    // without a row gives the default.
    manager->saveLastUpdate_Medicine_02(std::nullopt);
    EXPECT_EQ(manager->getLastUpdate_Medicine_02(), std::nullopt);
    EXPECT_EQ(rows("KEY_LAST_UPDATE_MEDICINE_02").size(), 1u);
}

TEST(MyUpdateManager, ReadingADateSavesPendingRecords) {
    TestHome home;
    auto medicine = std::dynamic_pointer_cast<MyMedicine>(
        MyCoreDataManager::instance()->fetchOrCreateEntityWithIDWithType("m", "MyMedicine"));
    EXPECT_TRUE(medicine->isInserted());
    // The read finds no row, creates one and saves. The context is shared, so the medicine waiting
    // in it is saved as well.
    MyUpdateManager::instance()->getLastUpdate_Medicine_01();
    EXPECT_FALSE(medicine->isInserted());
    EXPECT_FALSE(MyCoreDataManager::instance()->managedObjectContext()->hasChanges());
}

} // namespace
