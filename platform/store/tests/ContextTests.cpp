// The context: pending changes seen by fetches, identity of objects, saving.
#include "StoreFixture.h"

#include "store/EntityDescription.h"
#include "store/FetchRequest.h"
#include "store/Predicate.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <unistd.h>

namespace {

using cd::ManagedObject;
using cd::ObjectArray;

// Hands back the result as the context gave it, so a test can tell a failed fetch (no value) from
// one that matches nothing (an empty array). Without a format no predicate is set and the whole
// entity is asked for.
std::optional<ObjectArray> fetch(const std::shared_ptr<cd::ManagedObjectContext>& context,
                                 const std::string& entity, const char* format = nullptr,
                                 const ns::Value& value = ns::Value(), bool includesPendingChanges = true,
                                 std::shared_ptr<ns::Error>* error = nullptr) {
    cd::FetchRequest request;
    request.setEntity(cd::EntityDescription::entityForNameInManagedObjectContext(entity, context));
    if (format)
        request.setPredicate(cd::Predicate::predicateWithFormat(format, value));
    request.setIncludesPendingChanges(includesPendingChanges);
    return context->executeFetchRequestError(request, error);
}

// A failed fetch is recorded as a test failure and then counts as 0, so a check that expects 0
// cannot pass quietly because of an error.
size_t count(const std::shared_ptr<cd::ManagedObjectContext>& context, const std::string& entity,
             const char* format = nullptr, const ns::Value& value = ns::Value(),
             bool includesPending = true) {
    auto result = fetch(context, entity, format, value, includesPending);
    EXPECT_TRUE(result.has_value());
    return result ? result->size() : 0;
}

// Leaves the object pending: nothing reaches the store until the test saves. Only entityID is set,
// so the other attributes stay absent, which some tests count on. Answers null, with the failure
// recorded, when no object could be made.
std::shared_ptr<ManagedObject> insert(const std::shared_ptr<cd::ManagedObjectContext>& context,
                                      const std::string& entityID, const std::string& entity = "Item") {
    auto object =
        cd::EntityDescription::insertNewObjectForEntityForNameInManagedObjectContext(entity, context);
    EXPECT_TRUE(object);
    if (object)
        object->setValueForKey(entityID, "entityID");
    return object;
}

class ContextTest : public StoreFixture {};

TEST_F(ContextTest, EveryAttributeKindSurvivesSaveAndReopen) {
    // The fraction .25 has an exact binary form, so the date can be compared for equality after
    // its round trip.
    const auto when = ns::Date::dateWithTimeIntervalSince1970(949579200.25);
    // The length is passed because the text holds a zero byte; without it the string would end
    // after "a" and the bytes behind the zero would go untested.
    const auto bytes = ns::Data::fromString(std::string("a\0b", 3));
    {
        // This context ends with the block, so the values checked below are read by a context
        // opened after the save and not taken from objects still in memory.
        auto context = openContext();
        auto item = insert(context, "id-1");
        item->setValueForKey("Ré \"quoted\" 'x'", "name");
        item->setValueForKey(int64_t(42), "count");
        item->setValueForKey(12.5, "price");
        item->setValueForKey(true, "flag");
        item->setValueForKey(when, "when");
        item->setValueForKey(bytes, "blob");
        insert(context, "id-2"); // every other attribute absent
        ASSERT_TRUE(save(context));
    }
    auto context = openContext();
    auto items = fetch(context, "Item", "entityID == %@", "id-1");
    ASSERT_TRUE(items && items->size() == 1);
    const auto& item = items->front();
    EXPECT_EQ(item->stringValueForKey("name"), "Ré \"quoted\" 'x'");
    EXPECT_EQ(item->integerValueForKey("count"), 42);
    EXPECT_EQ(item->doubleValueForKey("price"), 12.5);
    EXPECT_EQ(item->boolValueForKey("flag"), true);
    EXPECT_EQ(item->dateValueForKey("when"), when);
    EXPECT_EQ(item->dataValueForKey("blob"), bytes);
    auto empty = fetch(context, "Item", "entityID == %@", "id-2");
    ASSERT_TRUE(empty && empty->size() == 1);
    // An attribute that was never set must come back as null, not as 0, false or an empty text.
    for (const char* key : {"name", "count", "price", "flag", "when", "blob"})
        EXPECT_TRUE(empty->front()->valueForKey(key).isNull()) << key;
}

// The values are read back without a save in between, so the conversion cannot depend on the trip
// through the store.
TEST_F(ContextTest, ValuesAreConvertedToTheAttributeKind) {
    auto context = openContext();
    auto item = insert(context, "id");
    item->setValueForKey(7.9, "count"); // real into integer: truncated
    EXPECT_EQ(item->integerValueForKey("count"), 7);
    item->setValueForKey(int64_t(3), "price");
    EXPECT_EQ(item->doubleValueForKey("price"), 3.0);
    // 2 rather than 1 shows that a number need not be exactly 1 to become true.
    item->setValueForKey(int64_t(2), "flag");
    EXPECT_EQ(item->boolValueForKey("flag"), true);
    item->setValueForKey(int64_t(12), "name"); // a number into text: its text
    EXPECT_EQ(item->stringValueForKey("name"), "12");
    item->setValueForKey("2024-01-01", "when"); // text is not a date: absent
    EXPECT_FALSE(item->dateValueForKey("when"));
    // A key the entity does not have is ignored when set and reads as null; neither call fails.
    item->setValueForKey("x", "noSuchAttribute");
    EXPECT_TRUE(item->valueForKey("noSuchAttribute").isNull());
}

// Puts a changed row, a new object and a deleted row side by side in one context, so each fetch
// has to combine what the store holds with what is still unsaved.
TEST_F(ContextTest, FetchesSeePendingInsertsChangesAndDeletes) {
    auto context = openContext();
    auto saved = insert(context, "saved");
    saved->setValueForKey("old", "name");
    auto doomed = insert(context, "doomed");
    ASSERT_TRUE(save(context));

    auto fresh = insert(context, "fresh");
    fresh->setValueForKey("new", "name");
    saved->setValueForKey("changed", "name");
    context->deleteObject(doomed);

    EXPECT_EQ(count(context, "Item"), 2u); // saved + fresh
    EXPECT_EQ(count(context, "Item", "entityID == %@", "fresh"), 1u);
    EXPECT_EQ(count(context, "Item", "entityID == %@", "doomed"), 0u);
    EXPECT_EQ(count(context, "Item", "name == %@", "changed"), 1u);
    // The stored row still says "old" and would match by itself; the pending value has to win over
    // it.
    EXPECT_EQ(count(context, "Item", "name == %@", "old"), 0u);
    // Without pending changes the store's rows as saved.
    EXPECT_EQ(count(context, "Item", "entityID == %@", "fresh", false), 0u);
    EXPECT_EQ(count(context, "Item", "entityID == %@", "doomed", false), 1u);

    ASSERT_TRUE(save(context));
    // A context opened now has no pending objects, so these counts show what the save itself
    // wrote: the changed row, the new row and nothing of the deleted one.
    auto reopened = openContext();
    EXPECT_EQ(count(reopened, "Item"), 2u);
    EXPECT_EQ(count(reopened, "Item", "name == %@", "changed"), 1u);
    EXPECT_EQ(count(reopened, "Item", "entityID == %@", "doomed"), 0u);
}

// A pending object must be found under its current identifier only. This is tried for an object
// never saved and again for one that was saved and then changed, as the two become pending in
// different ways.
TEST_F(ContextTest, ChangingAnIndexedValueOfAPendingObjectMovesItInLookups) {
    auto context = openContext();
    auto item = insert(context, "first");
    item->setValueForKey("second", "entityID");
    EXPECT_EQ(count(context, "Item", "entityID == %@", "first"), 0u);
    EXPECT_EQ(count(context, "Item", "entityID == %@", "second"), 1u);
    ASSERT_TRUE(save(context));
    item->setValueForKey("third", "entityID"); // saved, then changed: pending again
    // The file still holds "second" at this point, so the lookup has to set the stored match aside
    // because of the unsaved change.
    EXPECT_EQ(count(context, "Item", "entityID == %@", "second"), 0u);
    EXPECT_EQ(count(context, "Item", "entityID == %@", "third"), 1u);
}

TEST_F(ContextTest, RowsSavedAfterALookupAreFoundByLaterLookups) {
    auto context = openContext();
    auto kept = insert(context, "kept");
    ASSERT_TRUE(save(context));
    // These lookups read the stored identifiers; what later saves write must join them.
    EXPECT_EQ(count(context, "Item", "entityID == %@", "new"), 0u);
    EXPECT_EQ(count(context, "Item", "entityID == %@", "kept"), 1u);

    // The lookup of "new" above found nothing. If that answer outlived this save, the row would
    // exist and still not be found.
    auto fresh = insert(context, "new");
    ASSERT_TRUE(save(context));
    EXPECT_EQ(count(context, "Item", "entityID == %@", "new"), 1u);
    EXPECT_EQ(count(context, "Item", "entityID == %@", "new", false), 1u);
    // Identifiers are kept apart by entity: an Item saved as "new" must not turn up as a Note.
    EXPECT_EQ(count(context, "Note", "entityID == %@", "new"), 0u);

    kept->setValueForKey("renamed", "entityID");
    kept->setValueForKey("first", "name");
    kept->setValueForKey("second", "name"); // already pending: still written
    ASSERT_TRUE(save(context));
    EXPECT_EQ(count(context, "Item", "entityID == %@", "renamed", false), 1u);
    // The rename changes the row in place, so the former identifier must stop matching, also when
    // the store alone is asked.
    EXPECT_EQ(count(context, "Item", "entityID == %@", "kept", false), 0u);
    EXPECT_EQ(count(context, "Item", "name == %@", "second", false), 1u);

    auto reopened = openContext();
    EXPECT_EQ(count(reopened, "Item", "entityID == %@", "new"), 1u);
    auto renamed = fetch(reopened, "Item", "entityID == %@", "renamed");
    ASSERT_TRUE(renamed && renamed->size() == 1);
    EXPECT_EQ(renamed->front()->stringValueForKey("name"), "second");
}

// The comparisons are of pointers, not of values: the object inserted, the one found while
// pending, the one found by identifier after the save and the one from a fetch of the whole entity
// must all be the same.
TEST_F(ContextTest, OneObjectPerRow) {
    auto context = openContext();
    auto inserted = insert(context, "a");
    auto pending = fetch(context, "Item", "entityID == %@", "a");
    ASSERT_TRUE(pending && pending->size() == 1);
    EXPECT_EQ(pending->front(), inserted);
    ASSERT_TRUE(save(context));
    auto first = fetch(context, "Item", "entityID == %@", "a");
    auto second = fetch(context, "Item");
    ASSERT_TRUE(first && second && first->size() == 1 && second->size() == 1);
    EXPECT_EQ(first->front(), inserted);
    EXPECT_EQ(second->front(), inserted);
}

TEST_F(ContextTest, DeletingAnUnsavedInsertForgetsIt) {
    auto context = openContext();
    auto item = insert(context, "a");
    context->deleteObject(item);
    // Deleting null is allowed and leaves no change behind.
    context->deleteObject(nullptr);
    // The insert and its delete cancel out. If either were left over, the context would report
    // changes and the save would have something to write.
    EXPECT_FALSE(context->hasChanges());
    EXPECT_EQ(count(context, "Item"), 0u);
    ASSERT_TRUE(save(context));
    EXPECT_EQ(count(openContext(), "Item"), 0u);
}

TEST_F(ContextTest, PredicateValuesAreBoundNotSpliced) {
    auto context = openContext();
    insert(context, "plain");
    // The quote in this identifier must be stored and compared as an ordinary character; the
    // lookup of "it's" below finds exactly this row.
    insert(context, "it's");
    ASSERT_TRUE(save(context));
    // Pasted into a statement, this text would make the condition true for every row. Bound as a
    // value it is one long identifier that no row has, hence 0.
    EXPECT_EQ(count(context, "Item", "entityID == %@", "x' OR '1'='1"), 0u);
    EXPECT_EQ(count(context, "Item", "entityID == %@", "x\" OR 1=1 --"), 0u);
    EXPECT_EQ(count(context, "Item", "entityID == %@", "it's"), 1u);
    EXPECT_EQ(count(context, "Item", "entityID == %@", "PLAIN"), 0u); // exact, case-sensitive
    // Neither object was given a name by insert, so both rows match.
    EXPECT_EQ(count(context, "Item", "name == %@", ns::Value()), 2u); // nil matches absent values
    EXPECT_EQ(count(context, "Item", "when == %@", "plain"), 0u);     // not a date: matches nothing
}

// Covers an extra condition, an operator other than equality, an attribute the entity lacks, a
// literal in place of %@ and an unknown entity. Building such a request reports nothing to the
// caller; the error comes when it is executed.
TEST_F(ContextTest, UnusableRequestsFailWithAnError) {
    auto context = openContext();
    struct Case {
        const char* entity;
        const char* format;
    } cases[] = {
        {"Item", "entityID = %@ OR 1"}, {"Item", "entityID > %@"}, {"Item", "noSuchAttribute == %@"},
        {"Item", "entityID == 'x'"},    {"NoSuchEntity", nullptr},
    };
    for (const auto& c : cases) {
        // A new pointer for each case, so an error left by an earlier one cannot satisfy the
        // check.
        std::shared_ptr<ns::Error> error;
        cd::FetchRequest request;
        request.setEntity(cd::EntityDescription::entityForNameInManagedObjectContext(c.entity, context));
        if (c.format)
            request.setPredicate(cd::Predicate::predicateWithFormat(c.format, "x"));
        EXPECT_FALSE(context->executeFetchRequestError(request, &error)) << c.format;
        ASSERT_TRUE(error);
        EXPECT_FALSE(error->localizedDescription().empty());
    }
    // Blanks around the key, the operator and the whole format make no difference, and a single =
    // is accepted like ==.
    for (const char* format : {"entityID == %@", " status == %@ ", "entityID=%@", "\tkey  ==  %@\n"})
        EXPECT_TRUE(cd::Predicate::predicateWithFormat(format, "x")->isValid()) << format;
}

// Leaves one insert and one change pending, so that both kinds have to outlive the failed save.
TEST_F(ContextTest, AFailedSaveKeepsTheChangesForTheNextSave) {
    auto context = openContext();
    insert(context, "first");
    ASSERT_TRUE(save(context));
    insert(context, "second");
    auto first = fetch(context, "Item", "entityID == %@", "first")->front();
    first->setValueForKey("renamed", "name");

    // The folder goes away under the open store, then comes back.
    const std::string moved = folder + "-moved";
    // Takes the store's path away while the context is open; the save must report this and not
    // claim success.
    std::filesystem::rename(folder, moved);
    std::shared_ptr<ns::Error> error;
    EXPECT_FALSE(context->save(&error));
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->localizedDescription().empty());
    EXPECT_TRUE(context->hasChanges());
    std::filesystem::rename(moved, folder);

    // Nothing is set again between the two saves, so the second can write both changes only if the
    // failed one left them pending.
    ASSERT_TRUE(save(context));
    EXPECT_FALSE(context->hasChanges());
    auto reopened = openContext();
    EXPECT_EQ(count(reopened, "Item"), 2u);
    EXPECT_EQ(count(reopened, "Item", "name == %@", "renamed"), 1u);
}

TEST_F(ContextTest, AReadOnlyStoreFailsToSave) {
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind root";
    auto context = openContext();
    insert(context, "a");
    ASSERT_TRUE(save(context));
    // The folder is closed as well as the file, since a database may also create files beside its
    // own while it writes.
    chmod(folder.c_str(), 0500);
    chmod(storePath.c_str(), 0400);
    insert(context, "b");
    std::shared_ptr<ns::Error> error;
    EXPECT_FALSE(context->save(&error));
    EXPECT_TRUE(error);
    EXPECT_TRUE(context->hasChanges());
    // The checks before this are EXPECT and not ASSERT, so a failing one does not return early and
    // leave the folder closed to whatever runs next.
    chmod(folder.c_str(), 0700);
    chmod(storePath.c_str(), 0600);
}

TEST_F(ContextTest, SavingNothingTouchesNothing) {
    auto context = openContext();
    EXPECT_FALSE(context->hasChanges());
    ASSERT_TRUE(save(context));
    // No store at all: saving nothing still succeeds, saving something fails.
    auto bare = std::make_shared<cd::ManagedObjectContext>();
    // This coordinator has a model but no store. Objects can still be made, because their entities
    // come from the model, but there is nowhere to write them.
    bare->setPersistentStoreCoordinator(std::make_shared<cd::PersistentStoreCoordinator>(model()));
    std::shared_ptr<ns::Error> error;
    EXPECT_TRUE(bare->save(&error));
    auto item = cd::EntityDescription::insertNewObjectForEntityForNameInManagedObjectContext("Item", bare);
    ASSERT_TRUE(item);
    EXPECT_FALSE(bare->save(&error));
    EXPECT_TRUE(error);
    // Without a store a fetch is an error and not an empty result, even though the context holds a
    // pending Item.
    EXPECT_FALSE(fetch(bare, "Item"));
}

// A save writes only the attributes that changed since the last one: two
// contexts changing different attributes of one row both keep theirs, and
// a changed identifier is found by its new value.
TEST_F(ContextTest, ASaveWritesOnlyTheAttributesThatChanged) {
    {
        auto context = openContext();
        auto item = insert(context, "a");
        item->setValueForKey("first", "name");
        item->setValueForKey(1, "count");
        ASSERT_TRUE(save(context));
    }
    // Both contexts read the row before either of them writes, so from the first save on each
    // holds values that the other has since replaced.
    auto one = openContext();
    auto two = openContext();
    auto inOne = fetch(one, "Item", "entityID == %@", "a");
    auto inTwo = fetch(two, "Item", "entityID == %@", "a");
    ASSERT_TRUE(inOne && inOne->size() == 1 && inTwo && inTwo->size() == 1);
    inOne->front()->setValueForKey("renamed", "name");
    ASSERT_TRUE(save(one));
    inTwo->front()->setValueForKey(5, "count");
    inTwo->front()->setValueForKey(2.5, "price");
    // This context still has the name "first" in memory. Writing the whole row would put it back
    // over "renamed".
    ASSERT_TRUE(save(two));
    inOne->front()->setValueForKey("b", "entityID");
    // The same the other way round: context one still has count 1, and writing it would undo the 5
    // saved by context two.
    ASSERT_TRUE(save(one));

    auto context = openContext();
    auto stored = fetch(context, "Item", "entityID == %@", "b");
    ASSERT_TRUE(stored && stored->size() == 1);
    EXPECT_EQ(stored->front()->valueForKey("name"), ns::Value("renamed"));
    EXPECT_EQ(stored->front()->valueForKey("count"), ns::Value(int64_t{5}));
    EXPECT_EQ(stored->front()->valueForKey("price"), ns::Value(2.5));
    EXPECT_EQ(count(context, "Item", "entityID == %@", "a"), 0u);
}

// Commits are not flushed to the disk one by one, yet what a save committed
// is in the file for the next process when this one is killed right after,
// and what was never saved is not.
TEST_F(ContextTest, ACommitSurvivesTheProcessBeingKilled) {
    // The child opens the store itself after the fork, because a SQLite connection must not be
    // carried from one process into another.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto context = openContext();
        insert(context, "first");
        bool saved = context->save(nullptr);
        insert(context, "second");
        insert(context, "third", "Note");
        saved = saved && context->save(nullptr);
        insert(context, "never saved");
        // SIGKILL cannot be caught, so no destructor or exit handler gets to finish the work of a
        // save. The child raises it only when both saves succeeded, which lets the parent read the
        // outcome from the way the child ended.
        if (saved)
            raise(SIGKILL);
        // _exit ends the child at once; returning would let a second copy of the test runner carry
        // on with the remaining tests.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child did not save";

    auto context = openContext();
    // The two are "first" and "second"; "third" was inserted as a Note and is counted below.
    EXPECT_EQ(count(context, "Item"), 2u);
    EXPECT_EQ(count(context, "Item", "entityID == %@", "second"), 1u);
    EXPECT_EQ(count(context, "Note"), 1u);
    EXPECT_EQ(count(context, "Item", "entityID == %@", "never saved"), 0u);
}

} // namespace

// Pins only whether the count moves, not by how much, so an insert followed by setting its
// identifier may count more than once. An unknown entity answers 0.
TEST_F(ContextTest, EachEntityCountsItsInsertsChangesAndDeletes) {
    auto context = openContext();
    EXPECT_EQ(context->changeCountOfEntity("Item"), 0u);
    EXPECT_EQ(context->changeCountOfEntity("Missing"), 0u);
    auto item = insert(context, "a");
    uint64_t afterInsert = context->changeCountOfEntity("Item");
    EXPECT_GT(afterInsert, 0u);
    ASSERT_TRUE(save(context));
    struct Step {
        const char* what;
        std::function<void()> act;
        bool counts;
    };
    // The steps share one item and depend on their order: "a second new value" needs the object to
    // be pending already from the step before it, and the delete has to come last.
    const Step steps[] = {
        {"the same value again", [&] { item->setValueForKey("a", "entityID"); }, false},
        {"a saving", [&] { ASSERT_TRUE(save(context)); }, false},
        {"another entity", [&] { insert(context, "n", "Note"); }, false},
        {"a new value", [&] { item->setValueForKey("x", "name"); }, true},
        // Already pending, a value outside the pending index still counts.
        {"a second new value", [&] { item->setValueForKey("y", "name"); }, true},
        {"a fetch", [&] { count(context, "Item"); }, false},
        {"a delete", [&] { context->deleteObject(item); }, true},
    };
    // Moves on after each step, so every step is judged by its own effect and not by the sum of
    // those before it.
    uint64_t before = context->changeCountOfEntity("Item");
    for (const auto& step : steps) {
        step.act();
        uint64_t now = context->changeCountOfEntity("Item");
        EXPECT_EQ(now != before, step.counts) << step.what;
        before = now;
    }
}
