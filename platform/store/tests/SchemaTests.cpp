// The store file: its tables and columns, the index, migration of older
// files and refusal of damaged or foreign ones.
#include "StoreFixture.h"

#include "store/EntityDescription.h"
#include "store/FetchRequest.h"
#include "store/PersistentStore.h"
#include "store/Predicate.h"
#include "store/Statement.h"
#include "store/StoreError.h"

#include "foundation/Bundle.h"

#include <fstream>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Adds ways to work on the store file behind the context's back. makeStore and writeFile put a
// file in place before openContext is called, and query looks at what is on disk afterwards, so
// the tests compare the store's answers with the file itself.
class SchemaTest : public StoreFixture {
protected:
    // Rows of a query on the store file through a separate connection, each
    // row's columns joined with "|".
    std::vector<std::string> query(const std::string& sql) {
        // Read-only, so that looking at the file cannot change what a test is about to check.
        cd::Database database;
        EXPECT_TRUE(database.open(storePath, cd::Database::OpenMode::ReadOnly));
        auto statement = database.prepare(sql);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
        // function returns rows. The loop below therefore tests the statement again.
        EXPECT_TRUE(statement) << database.lastErrorMessage();
        std::vector<std::string> rows;
        // Any result other than Row ends the loop, an error as well as the normal end, so a query
        // failing midway shows up as missing rows.
        while (statement && statement->step() == cd::Statement::Result::Row) {
            std::string row;
            // Separators go between columns only: a row of 'Old row' and 9.5 becomes "Old
            // row|9.5", and a single column stands without one.
            for (int i = 0; i < statement->columnCount(); ++i)
                row += (i ? "|" : "") + statement->columnText(i);
            rows.push_back(row);
        }
        return rows;
    }

    // Replaces the whole file. The stream is a temporary, so it is flushed and closed at the end
    // of the statement, before a test opens the store.
    void writeFile(const std::string& bytes) { std::ofstream(storePath, std::ios::binary) << bytes; }

    // An older store: the model text kept in the file and the tables made by hand.
    void makeStore(const std::string& storedModel, const std::vector<std::string>& statements) {
        // Local to this helper, so the connection does not outlive it and compete with the store
        // opened next.
        cd::Database database;
        // A failed ASSERT here leaves only this helper; the calling test goes on and is marked as
        // failed.
        ASSERT_TRUE(database.open(storePath));
        // There is no IF NOT EXISTS, so this needs a path that holds no store yet: a fresh folder,
        // or the old file removed first.
        ASSERT_TRUE(database.execute("CREATE TABLE Z_METADATA (Z_KEY TEXT PRIMARY KEY, Z_VALUE TEXT)"));
        // One statement serves both rows; both parameters are bound again before the second run.
        auto insert = database.prepare("INSERT INTO Z_METADATA VALUES (?, ?)");
        // Parameters count from 1, unlike the columns read in query, which count from 0.
        insert->bindText(1, "version");
        insert->bindText(2, "1");
        ASSERT_TRUE(insert->run());
        insert->bindText(1, "model");
        // Stored as given, without parsing, which lets a test plant a model text that is not JSON.
        insert->bindText(2, storedModel);
        ASSERT_TRUE(insert->run());
        // Run in the order given, so a CREATE TABLE has to come before the INSERT that fills it.
        for (const auto& sql : statements)
            ASSERT_TRUE(database.execute(sql)) << sql << ": " << database.lastErrorMessage();
    }

    // Fetches without a predicate, so every row of the entity is wanted. An empty optional means
    // that the fetch failed, which is different from an array with no objects.
    std::optional<cd::ObjectArray> fetchAll(const std::shared_ptr<cd::ManagedObjectContext>& context,
                                            const std::string& entity,
                                            std::shared_ptr<ns::Error>* error = nullptr) {
        cd::FetchRequest request;
        request.setEntity(cd::EntityDescription::entityForNameInManagedObjectContext(entity, context));
        return context->executeFetchRequestError(request, error);
    }
};

TEST_F(SchemaTest, OneTablePerEntityWithPlainColumns) {
    auto context = openContext();
    auto item = cd::EntityDescription::insertNewObjectForEntityForNameInManagedObjectContext("Item", context);
    item->setValueForKey("id-1", "entityID");
    // One day and half a second after the start of 1970. The half shows that a date is kept as a
    // real number of seconds, with its fraction.
    item->setValueForKey(ns::Date::dateWithTimeIntervalSince1970(86400.5), "when");
    item->setValueForKey(ns::Data::fromString("xyz"), "blob");
    item->setValueForKey(true, "flag");
    std::shared_ptr<ns::Error> error;
    ASSERT_TRUE(context->save(&error));

    // The key column comes first, then the attributes in the order of the fixture's model; cid is
    // the column's position in the table.
    EXPECT_EQ(
        query("SELECT name FROM pragma_table_info('Item') ORDER BY cid"),
        (std::vector<std::string>{"Z_PK", "entityID", "name", "count", "price", "flag", "when", "blob"}));
    // "when" is quoted because WHEN is an SQL keyword. 78797A is "xyz" in hexadecimal, true is
    // stored as 1, and name, which was never set, is NULL and not an empty text.
    EXPECT_EQ(
        query("SELECT typeof(\"when\"), \"when\", typeof(blob), hex(blob), flag, typeof(name) FROM Item"),
        (std::vector<std::string>{"real|86400.5|blob|78797A|1|null"}));
    // No Note was inserted, so a count of 3 also shows that tables come from the model and not
    // from the first row saved.
    EXPECT_EQ(query("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('Item', 'Note', "
                    "'Z_METADATA')"),
              (std::vector<std::string>{"3"}));
    // Lookups by entityID use the index, not a scan.
    auto plan = query("EXPLAIN QUERY PLAN SELECT * FROM Item WHERE entityID = 'x'");
    // Fatal, since front() on an empty vector is undefined.
    ASSERT_FALSE(plan.empty());
    // Only the index name is looked for, because the rest of SQLite's plan text is not a fixed
    // format.
    EXPECT_NE(plan.front().find("USING INDEX Z_Item_entityID"), std::string::npos) << plan.front();
}

TEST_F(SchemaTest, AnOlderStoreGainsNewColumnsAndTablesAndKeepsItsRows) {
    // The older model had no Item.price, Item.blob and no Note entity, and an
    // attribute since removed.
    makeStore(R"({"entities":[{"name":"Item","attributes":[{"name":"entityID","type":"string","indexed":true},
              {"name":"name","type":"string"},{"name":"count","type":"integer"},{"name":"flag","type":"boolean"},
              {"name":"when","type":"date"},{"name":"gone","type":"string"}]}]})",
              {"CREATE TABLE Item (Z_PK INTEGER PRIMARY KEY, entityID TEXT, name TEXT, count INTEGER, flag "
               "INTEGER, "
               "\"when\" REAL, gone TEXT)",
               "INSERT INTO Item (entityID, name, count, gone) VALUES ('old', 'Old row', 3, 'x')"});
    std::shared_ptr<ns::Error> error;
    // Migration options are on by default in openContext, so the differences between the stored
    // model and the fixture's are resolved while the store is being added.
    auto context = openContext(model(), &error);
    // The message is evaluated only when the assertion fails, and then error is set, so the
    // dereference holds.
    ASSERT_FALSE(error) << error->localizedDescription();

    auto items = fetchAll(context, "Item");
    ASSERT_TRUE(items && items->size() == 1);
    EXPECT_EQ(items->front()->stringValueForKey("name"), "Old row");
    EXPECT_EQ(items->front()->integerValueForKey("count"), 3);
    // The old table had no price column, so saving this value proves that the column can be
    // written and not only that it is listed.
    items->front()->setValueForKey(9.5, "price");
    auto note = cd::EntityDescription::insertNewObjectForEntityForNameInManagedObjectContext("Note", context);
    note->setValueForKey("hello", "text");
    ASSERT_TRUE(context->save(&error));

    // Still a single row: the save updated the migrated one and did not add a second beside it.
    EXPECT_EQ(query("SELECT name, price FROM Item"), (std::vector<std::string>{"Old row|9.5"}));
    EXPECT_EQ(query("SELECT text FROM Note"), (std::vector<std::string>{"hello"}));
    // The removed attribute's column goes, and with it the value 'x' the old row held there.
    EXPECT_EQ(query("SELECT count(*) FROM pragma_table_info('Item') WHERE name = 'gone'"),
              (std::vector<std::string>{"0"}));
    // Opened again, nothing more to migrate.
    auto again = openContext(model(), &error, false);
    // This opening passed no migration options. A changed model is refused in that case, as the
    // next test shows, so success means that the file now records the current model.
    EXPECT_FALSE(error);
}

TEST_F(SchemaTest, AChangedModelIsRefusedWithoutMigrationOptions) {
    makeStore(R"({"entities":[{"name":"Item","attributes":[{"name":"entityID","type":"string"}]}]})",
              {"CREATE TABLE Item (Z_PK INTEGER PRIMARY KEY, entityID TEXT)"});
    std::shared_ptr<ns::Error> error;
    // The last argument leaves the options empty. The returned context is not needed, only the
    // error.
    openContext(model(), &error, false);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), cd::StoreError::IncompatibleVersionHash);
    // Z_PK and entityID, as made above: the refusal came before any column was added.
    EXPECT_EQ(query("SELECT count(*) FROM pragma_table_info('Item')"), (std::vector<std::string>{"2"}));
}

TEST_F(SchemaTest, AnAttributeThatChangedItsKindCannotBeMigrated) {
    // "when" was text; it is a date now.
    makeStore(R"({"entities":[{"name":"Item","attributes":[{"name":"when","type":"string"}]}]})",
              {"CREATE TABLE Item (Z_PK INTEGER PRIMARY KEY, \"when\" TEXT)",
               "INSERT INTO Item (\"when\") VALUES ('yesterday')"});
    std::shared_ptr<ns::Error> error;
    // Unlike the test before, migration is allowed here and is still refused, since the stored
    // text has no sure reading as a date. A context comes back even though its coordinator has no
    // store.
    auto context = openContext(model(), &error);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), cd::StoreError::IncompatibleVersionHash);
    // The message names entity and attribute, so the one at fault can be found in a larger model.
    EXPECT_NE(error->localizedDescription().find("Item.when"), std::string::npos);
    // Later fetches and saves fail with errors; the file is left as it was.
    std::shared_ptr<ns::Error> fetchError;
    // Fetching without a store gives an empty optional and an error, not an empty list that could
    // pass for a store without rows.
    EXPECT_FALSE(fetchAll(context, "Item", &fetchError));
    EXPECT_TRUE(fetchError);
    EXPECT_EQ(query("SELECT \"when\" FROM Item"), (std::vector<std::string>{"yesterday"}));
}

TEST_F(SchemaTest, DamagedAndForeignFilesAreRefused) {
    // Each case makes one kind of bad file and names the code expected for it. The explicit length
    // 16 in the header case keeps the closing zero byte, which belongs to SQLite's file signature;
    // only the 100 bytes after it are nonsense.
    struct Case {
        const char* what;
        // Kept as a function and called in the loop, because all cases write to the same path and
        // must not run while the table is built.
        std::function<void()> make;
        long code;
    } cases[] = {
        {"text", [&] { writeFile("this is not a database, only some text that is long enough"); },
         cd::StoreError::FileReadCorruptFile},
        {"truncated header",
         [&] { writeFile(std::string("SQLite format 3\0", 16) + std::string(100, '\x7f')); },
         cd::StoreError::FileReadCorruptFile},
        {"foreign database",
         [&] {
             // A sound SQLite file that even has an Item table, but no Z_METADATA. It is reported
             // as the wrong type and not as damaged.
             cd::Database database;
             database.open(storePath);
             database.execute("CREATE TABLE Item (id INTEGER, entityID TEXT)");
         },
         cd::StoreError::InvalidType},
        {"damaged model",
         [&] { makeStore("{not json", {"CREATE TABLE Item (Z_PK INTEGER PRIMARY KEY, entityID TEXT)"}); },
         cd::StoreError::FileReadCorruptFile},
    };
    for (const auto& c : cases) {
        // Clears the file of the case before, on which CREATE TABLE would fail. In the first round
        // there is nothing to remove, which is not an error.
        std::filesystem::remove(storePath);
        c.make();
        std::shared_ptr<ns::Error> error;
        auto context = openContext(model(), &error);
        // Ends the whole test if a file was accepted, because the next line reads through error.
        ASSERT_TRUE(error) << c.what;
        EXPECT_EQ(error->code(), c.code) << c.what << ": " << error->localizedDescription();
        // A refused store must not stay registered with the coordinator.
        EXPECT_FALSE(context->persistentStoreCoordinator()->persistentStores().size()) << c.what;
    }
}

TEST_F(SchemaTest, AReadOnlyFileOrFolderIsReportedAsReadOnlyNamingTheFile) {
    openContext(model()); // makes the store
    // Permissions do not bind root: the check then runs in a child as an unprivileged user.
    auto refusedAsReadOnly = [&]() -> int {
        // Answers with a number instead of gtest assertions: a failure recorded in a forked child
        // would be lost to the parent, which sees only the exit status.
        std::shared_ptr<ns::Error> error;
        openContext(model(), &error);
        if (!error)
            return 1;
        if (error->code() != cd::StoreError::FileWriteNoPermission)
            return 2;
        const std::string text = error->localizedDescription();
        // The text must name the file and the cause, and must not call a file damaged that merely
        // cannot be written.
        if (text.find(storePath) == std::string::npos || text.find("read-only") == std::string::npos ||
            text.find("damaged") != std::string::npos)
            return 3;
        return 0;
    };
    struct Case {
        const char* what;
        // A read-only folder matters even when the file is writable, because SQLite creates its
        // journal beside the database. Both folder modes let other users enter, which the child
        // needs, as mkdtemp gives access to the owner alone.
        mode_t file, folder;
    } cases[] = {{"read-only file", 0444, 0755}, {"read-only folder", 0644, 0555}};
    for (const auto& c : cases) {
        chmod(storePath.c_str(), c.file);
        chmod(folder.c_str(), c.folder);
        // Stays -1 only if neither branch sets it, so it cannot pass for success.
        int result = -1;
        if (geteuid() != 0) {
            result = refusedAsReadOnly();
        } else {
            pid_t child = fork();
            ASSERT_GE(child, 0);
            // The group is changed first, since after setuid the process may no longer do so; 4
            // means that one of the two failed. _exit skips the exit handlers and keeps the child
            // from returning into gtest and running TearDown on the parent's folder.
            if (child == 0)
                _exit(setgid(65534) == 0 && setuid(65534) == 0 ? refusedAsReadOnly() : 4);
            int status = 0;
            waitpid(child, &status, 0);
            // An exit status carries the child's answer; -2 stands for a child that ended in
            // another way, such as by a signal.
            result = WIFEXITED(status) ? WEXITSTATUS(status) : -2;
        }
        // Restored before the check and in every round, because TearDown cannot delete files from
        // a folder without write permission.
        chmod(folder.c_str(), 0700);
        chmod(storePath.c_str(), 0644);
        EXPECT_EQ(result, 0) << c.what << " (1: opened, 2: another code, 3: another text)";
    }
    // The refused attempts must have left the store itself usable.
    std::shared_ptr<ns::Error> error;
    openContext(model(), &error);
    EXPECT_FALSE(error) << "writable again, it opens";
}

TEST_F(SchemaTest, CoordinatorRefusesWhatItCannotOpen) {
    // The same coordinator takes all the attempts up to the file URL, so the success there also
    // shows that earlier refusals leave it working.
    auto coordinator = std::make_shared<cd::PersistentStoreCoordinator>(model());
    std::shared_ptr<ns::Error> error;
    EXPECT_FALSE(coordinator->addPersistentStoreWithTypeConfigurationURLOptionsError("Binary", "", storePath,
                                                                                     {}, &error));
    EXPECT_EQ(error->code(), cd::StoreError::InvalidType);
    EXPECT_FALSE(coordinator->addPersistentStoreWithTypeConfigurationURLOptionsError(
        cd::SQLiteStoreType, "", "http://example.com/x.sqlite", {}, &error));
    // Missing parent folders are not created; the opening fails instead.
    EXPECT_FALSE(coordinator->addPersistentStoreWithTypeConfigurationURLOptionsError(
        cd::SQLiteStoreType, "", folder + "/missing/folder/x.sqlite", {}, &error));
    EXPECT_EQ(error->code(), cd::StoreError::Open);
    // A file URL with escapes names the file.
    std::filesystem::create_directory(folder + "/My Documents");
    // Still holds the error of the refusal above, which would spoil the check after the next call.
    error.reset();
    EXPECT_TRUE(coordinator->addPersistentStoreWithTypeConfigurationURLOptionsError(
        cd::SQLiteStoreType, "", "file://" + folder + "/My%20Documents/x.sqlite", {}, &error));
    EXPECT_FALSE(error);
    // %20 has become a space: the file lies in "My Documents", not in a folder spelled with the
    // escape.
    EXPECT_TRUE(std::filesystem::exists(folder + "/My Documents/x.sqlite"));
    // Type and options are ones accepted above; what is lacking is the model.
    auto bare = std::make_shared<cd::PersistentStoreCoordinator>(nullptr);
    EXPECT_FALSE(bare->addPersistentStoreWithTypeConfigurationURLOptionsError(cd::SQLiteStoreType, "",
                                                                              storePath, {}, &error));
}

TEST_F(SchemaTest, ModelFilesAreCheckedAndMerged) {
    // Each text breaks one rule: the top must be an object, entities a list, every entity named,
    // names fit for tables and columns and not Z_PK, which is the key column, types known, and no
    // name used twice, even when the second attribute has another type.
    const char* invalid[] = {
        "[]",
        R"({"entities": {}})",
        R"({"entities": [{"attributes": []}]})",
        R"({"entities": [{"name": "Bad Name"}]})",
        R"({"entities": [{"name": "Z_PK"}]})",
        R"({"entities": [{"name": "A"}, {"name": "A"}]})",
        R"({"entities": [{"name": "A", "attributes": [{"name": "x", "type": "text"}]}]})",
        R"({"entities": [{"name": "A", "attributes": [{"name": "x\"y", "type": "string"}]}]})",
        R"({"entities": [{"name": "A", "attributes": [{"name": "x", "type": "string"}, {"name": "x", "type": "date"}]}]})",
    };
    for (const char* json : invalid) {
        std::string error;
        EXPECT_FALSE(cd::ManagedObjectModel::modelWithJSON(json, &error)) << json;
        // A refusal has to come with a reason, not just a null model.
        EXPECT_FALSE(error.empty()) << json;
    }

    // Every model file at the top of the main bundle, merged.
    std::filesystem::create_directory(folder + "/bundle");
    std::ofstream(folder + "/bundle/A.datamodel.json") << R"({"entities": [{"name": "A"}]})";
    std::ofstream(folder + "/bundle/B.datamodel.json") << R"({"entities": [{"name": "B"}]})";
    // Its content is a valid model, so only the file name, which lacks the ".datamodel" part,
    // keeps it out of the merge.
    std::ofstream(folder + "/bundle/Info.json") << R"({"entities": [{"name": "NotAModel"}]})";
    // A static setting that is not put back here; the last test sets a path of its own before it
    // relies on one.
    ns::Bundle::setMainBundlePath(folder + "/bundle");
    auto merged = cd::ManagedObjectModel::mergedModelFromBundles();
    ASSERT_TRUE(merged);
    // A set, so the test does not depend on the order in which the files are read.
    std::set<std::string> names;
    for (const auto& entity : merged->entities())
        names.insert(entity->name());
    EXPECT_EQ(names, (std::set<std::string>{"A", "B"}));
    // Entity A is now in two files. The merge gives no model at all rather than choosing one of
    // them.
    std::ofstream(folder + "/bundle/C.datamodel.json") << R"({"entities": [{"name": "A"}]})";
    EXPECT_FALSE(cd::ManagedObjectModel::mergedModelFromBundles());
}

} // namespace

// A bundle without its model file (or no bundle at all) gives an empty
// model, or none: the store is not opened, so nothing is "migrated" away,
// and the file stays as it was.
TEST_F(SchemaTest, AnAbsentOrEmptyModelNeverOpensAStoreWithTables) {
    {
        // The inner block lets go of the context before the bytes are read, so no open store can
        // still change the file.
        auto context = openContext();
        for (const char* id : {"a", "b"}) {
            auto item =
                cd::EntityDescription::insertNewObjectForEntityForNameInManagedObjectContext("Item", context);
            item->setValueForKey(id, "entityID");
        }
        ASSERT_TRUE(context->save(nullptr));
    }
    // Reads the entire file, so that even a change without effect on the rows is noticed.
    const auto contents = [this] {
        std::ifstream in(storePath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = contents();
    // An unreadable file would give an empty text both times, and the comparisons below would then
    // prove nothing.
    ASSERT_FALSE(before.empty());

    // Has to come before the table of cases, whose last entry merges the bundle's models while it
    // is being built.
    ns::Bundle::setMainBundlePath(folder + "/no-such-bundle");
    const struct {
        const char* what;
        std::shared_ptr<cd::ManagedObjectModel> model;
    } cases[] = {
        {"no model", nullptr},
        {"a model of no entities", cd::ManagedObjectModel::modelByMergingModels({}, nullptr)},
        {"the models of a missing bundle", cd::ManagedObjectModel::mergedModelFromBundles()},
    };
    for (const auto& c : cases) {
        std::shared_ptr<ns::Error> error;
        auto coordinator = std::make_shared<cd::PersistentStoreCoordinator>(c.model);
        // Migration is allowed on purpose: with it, a model lacking Item could be taken for one
        // from which the entity was removed.
        EXPECT_FALSE(coordinator->addPersistentStoreWithTypeConfigurationURLOptionsError(
            cd::SQLiteStoreType, "", storePath, migrationOptions(), &error))
            << c.what;
        ASSERT_TRUE(error) << c.what;
        EXPECT_NE(error->localizedDescription().find("data model"), std::string::npos)
            << error->localizedDescription();
        EXPECT_EQ(contents(), before) << c.what;
    }
    // With the full model the same file opens again, and both rows are still there.
    auto context = openContext();
    auto items =
        context->executeFetchRequestError(*cd::FetchRequest::fetchRequestWithEntityName("Item"), nullptr);
    ASSERT_TRUE(items);
    EXPECT_EQ(items->size(), 2u);
}
