// Reading many identifiers in one go: the equality fetches after it answer
// what they would answer without it.
#include "StoreFixture.h"

#include "store/EntityDescription.h"
#include "store/FetchRequest.h"
#include "store/Predicate.h"

#include <algorithm>
#include <vector>

namespace {

using cd::ManagedObject;
using cd::ObjectArray;

// The equality fetch whose answers are compared with and without a prefetch. A failed fetch is
// recorded with its error text and then answers an empty array, so the caller can go on.
ObjectArray fetchID(const std::shared_ptr<cd::ManagedObjectContext>& context, const std::string& entityID,
                    bool includesPendingChanges = true, const std::string& entity = "Item") {
    cd::FetchRequest request;
    request.setEntity(cd::EntityDescription::entityForNameInManagedObjectContext(entity, context));
    request.setPredicate(cd::Predicate::predicateWithFormat("entityID == %@", entityID));
    request.setIncludesPendingChanges(includesPendingChanges);
    std::shared_ptr<ns::Error> error;
    auto result = context->executeFetchRequestError(request, &error);
    EXPECT_TRUE(result) << (error ? error->localizedDescription() : "");
    return result ? *result : ObjectArray();
}

// An empty name leaves the attribute unset and does not store an empty text, as for the Note in
// saveRows. The object stays pending until the context is saved.
std::shared_ptr<ManagedObject> insert(const std::shared_ptr<cd::ManagedObjectContext>& context,
                                      const std::string& entityID, const std::string& name = "",
                                      const std::string& entity = "Item") {
    auto object =
        cd::EntityDescription::insertNewObjectForEntityForNameInManagedObjectContext(entity, context);
    EXPECT_TRUE(object);
    if (object) {
        object->setValueForKey(entityID, "entityID");
        if (!name.empty())
            object->setValueForKey(name, "name");
    }
    return object;
}

// Passes on the success flag without checking it, because some tests expect a refusal and then
// look at the error.
bool prefetch(const std::shared_ptr<cd::ManagedObjectContext>& context, const std::vector<std::string>& texts,
              const std::string& key = "entityID", const std::string& entity = "Item",
              std::shared_ptr<ns::Error>* error = nullptr) {
    return context->prefetchObjectsWithTextsForKey(
        cd::EntityDescription::entityForNameInManagedObjectContext(entity, context), key, texts, error);
}

// The names of the objects, in the order answered.
std::vector<std::string> names(const ObjectArray& objects) {
    // An object without a name is listed as "-", so it still takes its place and the lists also
    // compare the number of objects.
    std::vector<std::string> result;
    for (const auto& object : objects)
        result.push_back(object->stringValueForKey("name").value_or("-"));
    return result;
}

class PrefetchTest : public StoreFixture {
protected:
    // Saved: a, b, c, a Note "a", and "dup" twice; then pending in the
    // context given: "fresh" inserted, b renamed to "b2", c deleted, and an
    // unsaved second "a".
    void saveRows() {
        // The rows are written through a context of their own, so a context opened later starts
        // without these objects and has to read them from the store.
        auto writer = openContext();
        insert(writer, "a", "a");
        insert(writer, "b", "b");
        insert(writer, "c", "c");
        insert(writer, "dup", "dup first");
        insert(writer, "dup", "dup second");
        insert(writer, "a", "", "Note");
        ASSERT_TRUE(save(writer));
    }
    // Gives two contexts the same changes in the same order, so that their answers can be
    // compared. A failing ASSERT leaves only this function; the test that called it goes on.
    static void makePending(const std::shared_ptr<cd::ManagedObjectContext>& context) {
        insert(context, "fresh", "fresh");
        // Identifiers need not be unique: from here on "a" stands for the saved row and for this
        // unsaved object.
        insert(context, "a", "a unsaved");
        auto b = fetchID(context, "b");
        ASSERT_EQ(b.size(), 1u);
        b.front()->setValueForKey("b2", "entityID");
        auto c = fetchID(context, "c");
        ASSERT_EQ(c.size(), 1u);
        context->deleteObject(c.front());
    }
};

TEST_F(PrefetchTest, FetchesAfterAPrefetchAnswerAsWithoutIt) {
    saveRows();
    // The context without a prefetch is the reference: the test compares the two contexts and does
    // not spell out the expected names.
    auto plain = openContext();
    auto prefetched = openContext();
    makePending(plain);
    // Before and after the pending changes: both answer the same.
    ASSERT_TRUE(prefetch(prefetched, {"a", "dup", "missing"}));
    // The first prefetch has already read "a", so the unsaved second "a" made here must join an
    // answer that is already known.
    makePending(prefetched);
    // The list names "a" twice and holds an empty text, texts with no stored row and one that
    // exists only as an unsaved insert. None of these may add an answer or lose one.
    ASSERT_TRUE(prefetch(prefetched, {"a", "b", "b2", "c", "dup", "fresh", "missing", "a", ""}));

    const std::string ids[] = {"a", "b", "b2", "c", "dup", "fresh", "missing", ""};
    for (const auto& id : ids) {
        // Eight identifiers asked both ways make 16 comparisons. The rename from "b" to "b2"
        // counts only with pending changes; as saved, the row is still "b".
        for (bool pending : {true, false}) {
            SCOPED_TRACE(id + (pending ? " with pending changes" : " as saved"));
            EXPECT_EQ(names(fetchID(prefetched, id, pending)), names(fetchID(plain, id, pending)));
        }
    }
    // The Note of the same identifier is not one of the Items read.
    EXPECT_EQ(fetchID(prefetched, "a", true, "Note").size(), 1u);
}

TEST_F(PrefetchTest, OneObjectPerRowAndPendingObjectsKept) {
    saveRows();
    auto context = openContext();
    // Fetched before the prefetch, so an object for this row is already in use when the prefetch
    // comes to the same row.
    auto single = fetchID(context, "b");
    ASSERT_EQ(single.size(), 1u);
    auto fresh = insert(context, "fresh");
    ASSERT_TRUE(prefetch(context, {"a", "b", "fresh", "dup"}));

    auto b = fetchID(context, "b");
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b.front(), single.front()); // the object already in use
    auto a = fetchID(context, "a");
    ASSERT_EQ(a.size(), 1u);
    // Arrays of objects compare by pointer, so this says that a repeated fetch answers the same
    // object and not an equal copy.
    EXPECT_EQ(fetchID(context, "a").front(), a.front());
    EXPECT_EQ(fetchID(context, "fresh"), ObjectArray{fresh});
    // Both rows of a shared identifier are answered, in the order in which they were inserted.
    EXPECT_EQ(names(fetchID(context, "dup")), (std::vector<std::string>{"dup first", "dup second"}));
    // The objects read are those a fetch of every row answers.
    cd::FetchRequest all;
    all.setEntity(cd::EntityDescription::entityForNameInManagedObjectContext("Item", context));
    auto every = context->executeFetchRequestError(all, nullptr);
    ASSERT_TRUE(every);
    EXPECT_NE(std::find(every->begin(), every->end(), a.front()), every->end());
    EXPECT_NE(std::find(every->begin(), every->end(), b.front()), every->end());
}

TEST_F(PrefetchTest, ManyTextsKnownAndUnknownInOneGo) {
    {
        auto writer = openContext();
        // Stores id-0 to id-299; the prefetch below asks for the even numbers up to 598, so 150 of
        // its 300 texts have a row and 150 have none.
        for (int i = 0; i < 300; ++i)
            insert(writer, "id-" + std::to_string(i), "item " + std::to_string(i));
        ASSERT_TRUE(save(writer));
    }
    auto context = openContext();
    std::vector<std::string> texts;
    for (int i = 0; i < 600; i += 2)
        texts.push_back("id-" + std::to_string(i)); // half of them never stored
    ASSERT_TRUE(prefetch(context, texts));
    for (int i = 0; i < 600; i += 2) {
        auto found = fetchID(context, "id-" + std::to_string(i));
        // id-298 is the last one asked for that has a row. From id-300 on the fetch must succeed
        // and answer nothing.
        if (i < 300) {
            ASSERT_EQ(found.size(), 1u) << i;
            EXPECT_EQ(found.front()->stringValueForKey("name"), "item " + std::to_string(i));
        } else {
            EXPECT_TRUE(found.empty()) << i;
        }
    }
    EXPECT_EQ(fetchID(context, "id-1").size(), 1u); // not asked for: read as usual
}

TEST_F(PrefetchTest, ASaveEndsWhatThePrefetchRead) {
    saveRows();
    auto context = openContext();
    ASSERT_TRUE(prefetch(context, {"a", "b"}));
    auto a = fetchID(context, "a");
    ASSERT_EQ(a.size(), 1u);
    // The prefetch has read this row under "a", and the save makes that out of date.
    a.front()->setValueForKey("renamed", "entityID");
    ASSERT_TRUE(save(context));
    // Asked without pending changes, so the answer must follow what was just saved. An answer kept
    // from the prefetch would still give the row under "a".
    EXPECT_TRUE(fetchID(context, "a", false).empty());
    EXPECT_EQ(fetchID(context, "renamed", false), a);

    // A save through another context of the same store ends it too.
    ASSERT_TRUE(prefetch(context, {"b"}));
    // The second context shares the coordinator, and so the store, but has objects of its own. The
    // first context makes no change itself here, yet what it prefetched for "b" must not outlive
    // the other's save.
    auto other = std::make_shared<cd::ManagedObjectContext>();
    other->setPersistentStoreCoordinator(context->persistentStoreCoordinator());
    auto b = fetchID(other, "b");
    ASSERT_EQ(b.size(), 1u);
    other->deleteObject(b.front());
    ASSERT_TRUE(save(other));
    EXPECT_TRUE(fetchID(context, "b", false).empty());
}

TEST_F(PrefetchTest, OnlyTextAttributesOfTheModelArePrefetched) {
    saveRows();
    auto context = openContext();
    struct Case {
        const char* key;
        const char* entity;
    };
    // An attribute that is not text, an attribute the entity does not have and an entity the model
    // does not have: each must be refused with an error and not pass as a prefetch that found
    // nothing.
    for (const Case& c : {Case{"count", "Item"}, Case{"nothing", "Item"}, Case{"entityID", "Missing"}}) {
        SCOPED_TRACE(std::string(c.entity) + "." + c.key);
        std::shared_ptr<ns::Error> error;
        EXPECT_FALSE(prefetch(context, {"a"}, c.key, c.entity, &error));
        ASSERT_TRUE(error);
        EXPECT_FALSE(error->localizedDescription().empty());
    }
    // An entity of another model is not one of this context's.
    auto foreign = model()->entityNamed("Item");
    // This entity has the same name as the context's own Item, so the refusal cannot rest on the
    // name.
    std::shared_ptr<ns::Error> error;
    EXPECT_FALSE(context->prefetchObjectsWithTextsForKey(foreign, "entityID", {"a"}, &error));
    EXPECT_TRUE(error);
    // A text attribute that is not indexed is read all the same.
    ASSERT_TRUE(prefetch(context, {"a", "dup first"}, "name"));
    cd::FetchRequest request;
    request.setEntity(cd::EntityDescription::entityForNameInManagedObjectContext("Item", context));
    request.setPredicate(cd::Predicate::predicateWithFormat("name == %@", "dup first"));
    auto byName = context->executeFetchRequestError(request, nullptr);
    ASSERT_TRUE(byName);
    // Only one of the two "dup" rows has this name, so a prefetch by name must not bring in the
    // other one through the identifier they share.
    EXPECT_EQ(names(*byName), std::vector<std::string>{"dup first"});
}

// What a prefetch reads of a row is its key: the other values come when one
// is first read, for every object of the prefetch at once.
class UnreadValuesTest : public PrefetchTest {
protected:
    // Saved: items a, b, c with names, counts 1, 2, 3 and a date.
    void saveItems() {
        auto writer = openContext();
        // Counts follow the order of the identifiers: a gets 1, b 2 and c 3, numbers the tests
        // below rely on.
        int count = 1;
        for (const char* id : {"a", "b", "c"}) {
            auto item = insert(writer, id, std::string("name ") + id);
            item->setValueForKey(count++, "count");
            item->setValueForKey(ns::Date::dateWithTimeIntervalSince1970(1.7e9), "when");
        }
        ASSERT_TRUE(save(writer));
    }
    // Renames b in the file through a context of its own.
    void renameBehindTheContext(const std::string& id, const std::string& name) {
        // The context under test takes no part in this save. Whether it later answers the former
        // name or the new one shows when it read the row.
        auto other = openContext();
        auto found = fetchID(other, id);
        ASSERT_EQ(found.size(), 1u);
        found.front()->setValueForKey(name, "name");
        ASSERT_TRUE(save(other));
    }
    // Like fetchID, but for any attribute and kind of value, and always with pending changes. A
    // failed fetch is recorded and answers an empty array.
    ObjectArray fetchWhere(const std::shared_ptr<cd::ManagedObjectContext>& context,
                           const std::string& format, const ns::Value& value) {
        cd::FetchRequest request;
        request.setEntity(cd::EntityDescription::entityForNameInManagedObjectContext("Item", context));
        request.setPredicate(cd::Predicate::predicateWithFormat(format, value));
        request.setIncludesPendingChanges(true);
        auto result = context->executeFetchRequestError(request, nullptr);
        EXPECT_TRUE(result);
        return result ? *result : ObjectArray();
    }
};

TEST_F(UnreadValuesTest, TheFirstValueReadReadsThoseOfEveryObjectOfThePrefetch) {
    saveItems();
    auto context = openContext();
    ASSERT_TRUE(prefetch(context, {"a", "b"}));
    // Finding the objects by identifier needs only the key that the prefetch read, so their names
    // are still unread when the file changes below.
    auto a = fetchID(context, "a").front();
    auto b = fetchID(context, "b").front();
    renameBehindTheContext("a", "a renamed");
    // The new name proves that the row was read only now. The same read also fetches the remaining
    // values of b.
    EXPECT_EQ(a->stringValueForKey("name"), "a renamed");
    EXPECT_EQ(a->integerValueForKey("count"), 1);
    EXPECT_EQ(a->dateValueForKey("when"), ns::Date::dateWithTimeIntervalSince1970(1.7e9));
    // b was read with a: a later change of the file is not seen.
    renameBehindTheContext("b", "b renamed");
    EXPECT_EQ(b->stringValueForKey("name"), "name b");
    // Filling in values from the store is not a change; otherwise the next save would write rows
    // that nobody had altered.
    EXPECT_FALSE(a->hasChanges());
    EXPECT_FALSE(b->hasChanges());

    // An object whose row went before its values were read has none.
    ASSERT_TRUE(prefetch(context, {"c"}));
    // Holds an object of which only the key has been read; its row is then deleted through another
    // context.
    auto c = fetchID(context, "c").front();
    auto other = openContext();
    other->deleteObject(fetchID(other, "c").front());
    ASSERT_TRUE(save(other));
    EXPECT_FALSE(c->hasValueForKey("name"));
    // The key came with the prefetch, so it is still answered although the row is gone.
    EXPECT_EQ(c->stringValueForKey("entityID"), "c");
}

TEST_F(UnreadValuesTest, ValuesSetBeforeBeingReadAreWrittenAndTheOthersKept) {
    saveItems();
    {
        auto context = openContext();
        ASSERT_TRUE(prefetch(context, {"a", "b", "c"}));
        auto a = fetchID(context, "a").front();
        // Set while the stored values are unread. Reading them later must not bring back the
        // stored 1, and the save must not take the unread name and date for absent ones.
        a->setValueForKey(10, "count");
        auto b = fetchID(context, "b").front();
        b->setValueForKey("name b", "name"); // the same name again
        // Null is a value that was set here: the save has to clear the date and not pass over it
        // as something not yet read.
        b->setValueForKey(ns::Value(), "when");
        // An object can be deleted by its key alone, before its other values are read.
        context->deleteObject(fetchID(context, "c").front());
        EXPECT_TRUE(a->isUpdated());
        EXPECT_EQ(a->integerValueForKey("count"), 10);
        ASSERT_TRUE(save(context));
        // The name was neither set nor read before the save, so it has to come from the stored
        // row.
        EXPECT_EQ(a->stringValueForKey("name"), "name a");
    }
    auto context = openContext();
    auto a = fetchID(context, "a");
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a.front()->stringValueForKey("name"), "name a");
    EXPECT_EQ(a.front()->integerValueForKey("count"), 10);
    EXPECT_EQ(a.front()->dateValueForKey("when"), ns::Date::dateWithTimeIntervalSince1970(1.7e9));
    auto b = fetchID(context, "b");
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b.front()->stringValueForKey("name"), "name b");
    EXPECT_FALSE(b.front()->hasValueForKey("when"));
    // Only the name and the date of b were set, so its count must still be the 2 from saveItems.
    EXPECT_EQ(b.front()->integerValueForKey("count"), 2);
    EXPECT_TRUE(fetchID(context, "c").empty());
}

TEST_F(UnreadValuesTest, FetchesFindPendingObjectsByValuesNotReadYet) {
    saveItems();
    auto context = openContext();
    // Prefetched by name, so the indexed identifier is one of the values not read.
    ASSERT_TRUE(prefetch(context, {"name a", "name b"}, "name"));
    auto a = fetchWhere(context, "name == %@", "name a");
    auto b = fetchWhere(context, "name == %@", "name b");
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    // Makes both objects pending with nothing but a count set; their identifiers and dates are
    // still only in the file.
    a.front()->setValueForKey(7, "count");
    b.front()->setValueForKey(8, "count");
    // Every item has a stored date. If a value not yet read were taken for null, the pending a and
    // b would match here.
    EXPECT_TRUE(fetchWhere(context, "when == %@", ns::Value()).empty());
    EXPECT_EQ(fetchWhere(context, "entityID == %@", "a"), a);
    EXPECT_EQ(fetchWhere(context, "count == %@", 7), a);
    // 2 is the count of b in the file, but the pending 8 stands over it, so nothing matches.
    EXPECT_TRUE(fetchWhere(context, "count == %@", 2).empty());
    // A value set stands over the stored one once the row is read.
    b.front()->setValueForKey("b moved", "entityID");
    EXPECT_TRUE(fetchID(context, "b").empty());
    EXPECT_EQ(fetchID(context, "b moved"), b);
    // A pending object found again by a prefetch of a value it had not read.
    ASSERT_TRUE(prefetch(context, {"name c"}, "name"));
    auto c = fetchWhere(context, "name == %@", "name c");
    ASSERT_EQ(c.size(), 1u);
    // Makes c pending with its identifier not yet read; the prefetch by identifier that follows
    // must lead back to this object and not make a second one.
    c.front()->setValueForKey(9, "count");
    ASSERT_TRUE(prefetch(context, {"c"}));
    EXPECT_EQ(fetchID(context, "c"), c);
    cd::FetchRequest all;
    all.setEntity(cd::EntityDescription::entityForNameInManagedObjectContext("Item", context));
    auto every = context->executeFetchRequestError(all, nullptr);
    ASSERT_TRUE(every);
    // Three rows give three objects, although they were reached through different attributes and
    // some were pending.
    EXPECT_EQ(every->size(), 3u);
    // The fetch of all rows met the stored "b" and 2 again; the values set in the context must
    // survive that.
    EXPECT_EQ(b.front()->stringValueForKey("entityID"), "b moved");
    EXPECT_EQ(b.front()->integerValueForKey("count"), 8);
}

TEST_F(UnreadValuesTest, AnEntityOfManyAttributesIsReadWhole) {
    std::string json = R"({"entities": [{"name": "Item", "attributes": [
        {"name": "entityID", "type": "string", "indexed": true}, {"name": "name", "type": "string"})";
    // Adds extra0 to extra69 to the two text attributes, which makes 72 in all.
    for (int i = 0; i < 70; ++i)
        json += R"(, {"name": "extra)" + std::to_string(i) + R"(", "type": "integer"})";
    json += "]}]}";
    {
        auto writer = openContext(model(json.c_str()));
        for (const char* id : {"a", "b"}) {
            auto item = insert(writer, id, std::string("name ") + id);
            // Sets only the last attribute of the list, so a read that stopped short of the end
            // would lose the 69 checked below.
            item->setValueForKey(69, "extra69");
        }
        ASSERT_TRUE(save(writer));
    }
    // The model is built again from the same text, so the store is reopened with the same entity
    // description it was written with.
    auto context = openContext(model(json.c_str()));
    ASSERT_TRUE(prefetch(context, {"a", "b", "missing"}));
    auto b = fetchID(context, "b");
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b.front()->integerValueForKey("extra69"), 69);
    EXPECT_EQ(names(fetchID(context, "a")), std::vector<std::string>{"name a"});
    EXPECT_TRUE(fetchID(context, "missing").empty());
}

} // namespace
