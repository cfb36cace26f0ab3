// The application's store: lazy opening, fetch-or-create, deletes, failures
// that are logged and survived, migration of an older file.
#include "TestHome.h"

#include "MyConstants.h"
#include "MyCoreDataManager.h"
#include "MyMedicine.h"

#include "foundation/Log.h"
#include "store/EntityDescription.h"
#include "store/ManagedObjectContext.h"
#include "store/ManagedObjectModel.h"
#include "store/PersistentStoreCoordinator.h"
#include "store/Predicate.h"

#include <filesystem>

namespace {

// Looks the record up and inserts it when missing, so calling this can itself change the context.
// A new record stays pending until save().
std::shared_ptr<MyMedicine> medicine(const std::string& id) {
    return std::dynamic_pointer_cast<MyMedicine>(
        MyCoreDataManager::instance()->fetchOrCreateEntityWithIDWithType(id, "MyMedicine"));
}

// A fetch that answers null counts as 0 here, just like an empty table. Tests that must tell the
// two apart call fetchAllEntitiesOfType themselves.
size_t countOf(const std::string& type) {
    auto all = MyCoreDataManager::instance()->fetchAllEntitiesOfType(type);
    return all ? all->size() : 0;
}

TEST(MyCoreDataManager, OpensTheStoreOnFirstUseOnly) {
    TestHome home;
    auto manager = MyCoreDataManager::instance();
    EXPECT_FALSE(std::filesystem::exists(home.storePath()));
    // This count is the first real use: the fetch opens the store and thereby creates the file.
    // Getting the manager above left the disk untouched.
    EXPECT_EQ(countOf("MyMedicine"), 0u);
    EXPECT_TRUE(std::filesystem::exists(home.storePath()));
    EXPECT_EQ(manager->applicationDocumentsDirectory(), home.documents());
}

TEST(MyCoreDataManager, FetchOrCreateFindsUnsavedAndSavedRecords) {
    TestHome home;
    ns::LogCapture log(true);
    auto manager = MyCoreDataManager::instance();
    auto first = medicine("med-1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->entityID(), "med-1");
    EXPECT_TRUE(first->isInserted());
    EXPECT_EQ(medicine("med-1"), first); // unsaved, found again
    EXPECT_EQ(manager->fetchEntityWithIDWithType("med-1", "MyMedicine"), first);
    manager->save();
    // The context keeps one object per record, so saving does not replace the pointers that
    // callers already hold.
    EXPECT_EQ(medicine("med-1"), first); // saved, the same object
    EXPECT_NE(medicine("med-2"), first);
    EXPECT_EQ(countOf("MyMedicine"), 2u);
    EXPECT_FALSE(manager->fetchEntityWithIDWithType("nobody", "MyMedicine"));
    manager->save();
    manager->save(); // nothing pending: nothing logged
    // Capturing began at the top, so this covers every fetch and save of the test, including the
    // save with nothing to write.
    EXPECT_TRUE(log.lines().empty());
}

TEST(MyCoreDataManager, OnlyKnownEntitiesGetTheIdentifier) {
    TestHome home;
    // Adds an entity through a second model file in the bundle. It has to be there before the
    // first use of the store, when the model is loaded.
    home.addBundleFile("Scratch.datamodel.json",
                       R"({"entities": [{"name": "MyScratch", "attributes": [
                           {"name": "entityID", "type": "string", "indexed": true}]}]})");
    auto manager = MyCoreDataManager::instance();
    auto scratch = manager->fetchOrCreateEntityWithIDWithType("s-1", "MyScratch");
    ASSERT_TRUE(scratch);
    // Having an entityID attribute is not enough; the manager leaves it null for an entity it does
    // not know by name.
    EXPECT_TRUE(scratch->valueForKey("entityID").isNull());
    // With the identifier left null, the lookup for s-1 finds nothing and another record is made,
    // hence the count of 2 below.
    EXPECT_NE(manager->fetchOrCreateEntityWithIDWithType("s-1", "MyScratch"), scratch);
    EXPECT_EQ(countOf("MyScratch"), 2u);

    // No record or no identifier: nothing set.
    auto constant = manager->createEntity("MyConstants");
    manager->setEntityWithIDWithType(constant, std::nullopt, "MyConstants");
    manager->setEntityWithIDWithType(nullptr, "x", "MyConstants");
    EXPECT_TRUE(constant->valueForKey("entityID").isNull());
    // Names outside the model: nothing fetched, nothing made, nothing logged.
    ns::LogCapture log(true);
    // An unknown name answers null and not an empty list, so callers must check the result before
    // using it.
    EXPECT_FALSE(manager->fetchAllEntitiesOfType("MyProduct"));
    EXPECT_FALSE(manager->fetchEntitiesOfTypeWithPredicate("MyProduct", nullptr));
    EXPECT_FALSE(manager->createEntity("MyProduct"));
    EXPECT_TRUE(log.lines().empty());
}

TEST(MyCoreDataManager, SharedIdentifierAnswersOneRecord) {
    TestHome home;
    auto manager = MyCoreDataManager::instance();
    // createEntity does no lookup, which is how two records can come to share an identifier.
    // Fetch-or-create would have returned the first one again.
    for (int i = 0; i < 2; ++i)
        std::dynamic_pointer_cast<MyMedicine>(manager->createEntity("MyMedicine"))->setEntityID("twin");
    manager->save();
    // One of the two comes back; the test does not fix which, so callers should not depend on it.
    auto found = manager->fetchEntityWithIDWithType("twin", "MyMedicine");
    ASSERT_TRUE(found);
    EXPECT_EQ(manager
                  ->fetchEntitiesOfTypeWithPredicate(
                      "MyMedicine", cd::Predicate::predicateWithFormat("entityID == %@", "twin"))
                  ->size(),
              2u);
}

TEST(MyCoreDataManager, DeletedRecordsAreGoneBeforeAndAfterSaving) {
    TestHome home;
    auto manager = MyCoreDataManager::instance();
    auto kept = medicine("kept");
    auto gone = medicine("gone");
    // Saved first, so that the delete below concerns a stored row. It stays pending until the next
    // save, yet fetches must already leave the record out.
    manager->save();
    manager->deleteEntity(gone);
    manager->deleteEntity(nullptr);
    EXPECT_FALSE(manager->fetchEntityWithIDWithType("gone", "MyMedicine"));
    EXPECT_EQ(countOf("MyMedicine"), 1u);
    manager->save();
    EXPECT_EQ(countOf("MyMedicine"), 1u);
    EXPECT_NE(medicine("gone"), gone); // a new record now
}

TEST(MyCoreDataManager, AFailedSaveIsLoggedAndTheChangesStay) {
    TestHome home;
    ns::LogCapture log(true);
    auto manager = MyCoreDataManager::instance();
    medicine("first")->setName("First");
    manager->save();
    medicine("second")->setName("Second");

    // Moves the folder away after the first save has opened the store, so the next write fails
    // although the store was set up properly.
    std::filesystem::rename(home.documents(), home.documents() + ".away");
    manager->save();
    ASSERT_EQ(log.lines().size(), 1u);
    // Searching backwards from position 0 can match at the very start alone, so this is a prefix
    // test. The size check after it makes sure that some reason follows the prefix.
    EXPECT_EQ(log.lines()[0].rfind("Save error: ", 0), 0u) << log.lines()[0];
    EXPECT_GT(log.lines()[0].size(), std::string("Save error: ").size());
    EXPECT_EQ(countOf("MyMedicine"), 2u); // still pending, still found

    // With the folder back in place, the same pending change is written by simply saving again;
    // nothing has to be entered anew.
    std::filesystem::rename(home.documents() + ".away", home.documents());
    log.clear();
    manager->save();
    // The streamed text is evaluated when the expectation fails, so an empty log is not indexed
    // here.
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    EXPECT_FALSE(manager->managedObjectContext()->hasChanges());
}

TEST(MyCoreDataManager, ADamagedFileIsLoggedAndSurvived) {
    TestHome home;
    home.writeFile(home.storePath(), "garbage, not a database at all; garbage, not a database at all");
    ns::LogCapture log(true);
    auto manager = MyCoreDataManager::instance();
    // A store that cannot open gives null and not an empty list, so an empty table and a failure
    // can be told apart.
    EXPECT_FALSE(manager->fetchAllEntitiesOfType("MyMedicine"));
    // The setup error comes first, as the fetch triggers the opening, and the fetch's own failure
    // follows it. More lines are allowed.
    ASSERT_GE(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].rfind("Error setting up database: ", 0), 0u) << log.lines()[0];
    EXPECT_EQ(log.lines()[1].rfind("Fetch error: ", 0), 0u) << log.lines()[1];

    log.clear();
    auto record = medicine("m"); // the fetch fails, a new record is still made
    ASSERT_TRUE(record);
    manager->save();
    // The new record lives in memory alone: saving it fails and is logged last, without stopping
    // the caller.
    EXPECT_TRUE(log.contains("Save error: "));
    EXPECT_EQ(log.lines().back().rfind("Save error: ", 0), 0u);
}

TEST(MyCoreDataManager, AnOlderStoreFileIsMigrated) {
    TestHome home;
    {
        // The store as an older release made it: medicines without a
        // competitor, no news at all.
        auto oldModel = cd::ManagedObjectModel::modelWithJSON(R"({"entities": [
            {"name": "MyMedicine", "attributes": [{"name": "entityID", "type": "string", "indexed": true},
                                                  {"name": "name", "type": "string"}]},
            {"name": "MyConstants", "attributes": [{"name": "key", "type": "string"}]}]})");
        // This part works without the manager, so the folder has to be made by hand before the
        // store file can be created in it.
        std::filesystem::create_directories(home.documents());
        auto coordinator = std::make_shared<cd::PersistentStoreCoordinator>(oldModel);
        // Uses the very path the manager will open later, so the manager finds this file in place
        // of a new one.
        ASSERT_TRUE(coordinator->addPersistentStoreWithTypeConfigurationURLOptionsError(
            cd::SQLiteStoreType, "", home.storePath(), {}, nullptr));
        auto context = std::make_shared<cd::ManagedObjectContext>();
        context->setPersistentStoreCoordinator(coordinator);
        auto old = cd::EntityDescription::insertNewObjectForEntityForNameInManagedObjectContext("MyMedicine",
                                                                                                context);
        old->setValueForKey("old-1", "entityID");
        old->setValueForKey("Aspirin", "name");
        // The old context and coordinator are released at the end of this block, before the
        // manager opens the same file.
        ASSERT_TRUE(context->save(nullptr));
    }
    ns::LogCapture log(true);
    auto manager = MyCoreDataManager::instance();
    // The first fetch opens the file, so the migration happens here, and the old row must come
    // through it with its identifier and name.
    auto old =
        std::dynamic_pointer_cast<MyMedicine>(manager->fetchEntityWithIDWithType("old-1", "MyMedicine"));
    ASSERT_TRUE(old);
    EXPECT_EQ(old->name(), "Aspirin");
    // The old model had no such attribute, so saving a value for it shows that the migrated table
    // can hold it. The news record does the same for a whole new entity.
    old->setCompetitor("new-1");
    manager->createEntity("MyNews");
    manager->save();
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    EXPECT_EQ(countOf("MyNews"), 1u);
}

} // namespace
