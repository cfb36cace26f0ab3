/*
 * Keeps the rows of a data model's entities in an SQLite file, one table per entity and one column
 * per attribute, with the format version and the model's JSON in a metadata table. Opening
 * compares the file with the current model, creates or migrates what differs, and then prepares
 * the SQL texts that fetches and saves look up by entity index. Reads may leave a transaction
 * open, noted in reading_, so that later reads see the same state; a save ends it before it
 * writes. Saves also keep the in-memory text fingerprints in step with the file, so that
 * mayHoldText can rule out a text without a query.
 */
#include "store/PersistentStore.h"

#include "store/EntityDescription.h"
#include "store/ManagedObjectModel.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

#include "foundation/Data.h"
#include "foundation/Date.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace cd {

namespace {

// Model files cannot take this name or Z_PK for an entity or attribute, because isValidName
// refuses the "Z_" prefix.
constexpr const char* metadataTable = "Z_METADATA";
constexpr const char* primaryKeyColumn = "Z_PK";
// openFile refuses a file whose stored version is any other text.
constexpr const char* storeVersion = "1";

// Quoting is needed even for valid names: "Order" or "Group" passes isValidName but is an SQL
// keyword.
std::string q(std::string_view name) {
    return Database::quoteIdentifier(name);
}

// Besides making columns, these texts are compared by openFile with the declared types in the file
// when the stored model does not know a column. Date and Double share REAL, and Integer and
// Boolean share INTEGER, so that comparison cannot tell them apart.
const char* columnType(AttributeType type) {
    switch (type) {
    case AttributeType::String:
        return "TEXT";
    case AttributeType::Date:
        return "REAL";
    case AttributeType::Integer:
        return "INTEGER";
    case AttributeType::Double:
        return "REAL";
    case AttributeType::Boolean:
        return "INTEGER";
    case AttributeType::Binary:
        return "BLOB";
    }
    return "";
}

// Attribute "name" of entity "Person" gives "Z_Person_name". openFile finds existing indexes by
// this name, so a change to the pattern would leave the indexes of older files unrecognised.
std::string indexName(const std::string& entity, const std::string& attribute) {
    return "Z_" + entity + "_" + attribute;
}

// INTEGER PRIMARY KEY makes Z_PK the row id of the table. SQLite therefore picks the key when an
// insert leaves it out, and saveChanges gets it back from lastInsertRowID.
std::string createTableSQL(const EntityDescription& entity) {
    std::string sql = "CREATE TABLE " + q(entity.name()) + " (" + primaryKeyColumn + " INTEGER PRIMARY KEY";
    for (const auto& attribute : entity.attributes())
        sql += ", " + q(attribute.name()) + " " + columnType(attribute.attributeType());
    return sql + ")";
}

std::string createIndexSQL(const EntityDescription& entity, const AttributeDescription& attribute) {
    return "CREATE INDEX IF NOT EXISTS " + q(indexName(entity.name(), attribute.name())) + " ON " +
           q(entity.name()) + " (" + q(attribute.name()) + ")";
}

// Texts and blobs are bound without a copy: every caller keeps the value
// alive until the statement has run and is reset.
void bindValue(Statement& statement, int index, const ns::Value& value, AttributeType type) {
    // Null is bound as NULL whatever the attribute type, so the accessors below are reached only
    // with a value. The value has to hold the type the attribute declares.
    if (value.isNull()) {
        statement.bindNull(index);
        return;
    }
    switch (type) {
    case AttributeType::String:
        statement.bindTextUncopied(index, value.asString());
        break;
    case AttributeType::Date:
        // Dates are stored as seconds since 1970 in a REAL column; readValue has to use the same
        // base.
        statement.bindDouble(index, value.asDate().timeIntervalSince1970());
        break;
    case AttributeType::Integer:
        statement.bindInt64(index, value.asInt64());
        break;
    case AttributeType::Double:
        statement.bindDouble(index, value.asDouble());
        break;
    case AttributeType::Boolean:
        statement.bindInt64(index, value.asBool() ? 1 : 0);
        break;
    case AttributeType::Binary: {
        const ns::Data& data = value.asData();
        statement.bindBlobUncopied(index, data.bytes(), data.length());
        break;
    }
    }
}

// The attribute type decides how the column is read, mirroring bindValue. NULL is tested first
// because SQLite's typed reads turn it into 0 or an empty value, which could not be told from a
// stored 0. Columns count from 0 here, while bound parameters count from 1.
ns::Value readValue(const Statement& statement, int column, AttributeType type) {
    if (statement.columnType(column) == Statement::ColumnType::Null)
        return ns::Value();
    switch (type) {
    case AttributeType::String:
        return ns::Value(statement.columnText(column));
    case AttributeType::Date:
        return ns::Value(ns::Date::dateWithTimeIntervalSince1970(statement.columnDouble(column)));
    case AttributeType::Integer:
        return ns::Value(statement.columnInt64(column));
    case AttributeType::Double:
        return ns::Value(statement.columnDouble(column));
    case AttributeType::Boolean:
        return ns::Value(statement.columnInt64(column) != 0);
    case AttributeType::Binary:
        return ns::Value(ns::Data(statement.columnBlob(column)));
    }
    return ns::Value();
}

// The values of a row selected as Z_PK followed by every attribute.
std::vector<ns::Value> readRow(const Statement& statement, const EntityDescription& entity) {
    const auto& attributes = entity.attributes();
    std::vector<ns::Value> values;
    values.reserve(attributes.size());
    // Column 0 is Z_PK, so attribute 0 is read from column 1, attribute 1 from column 2 and so on.
    for (size_t i = 0; i < attributes.size(); ++i)
        values.push_back(readValue(statement, static_cast<int>(i + 1), attributes[i].attributeType()));
    return values;
}

// Names of the file's tables and indexes; nothing when the file is not a database.
struct Schema {
    // Holds whatever is not an index, so a view or trigger counts here too and keeps a file from
    // looking empty.
    std::set<std::string> tables;
    std::set<std::string> indexes;
};

std::optional<Schema> readSchema(Database& database) {
    // SQLite reads the file's content only when a statement needs it, so a file that is no
    // database shows itself here and not on opening. The filter leaves out SQLite's own entries,
    // such as the automatic index for the text primary key of Z_METADATA.
    auto statement = database.prepare("SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%'");
    if (!statement)
        return std::nullopt;
    Schema schema;
    Statement::Result result;
    while ((result = statement->step()) == Statement::Result::Row)
        (statement->columnText(0) == "index" ? schema.indexes : schema.tables)
            .insert(statement->columnText(1));
    // The loop also ends on an error. A partial list must not pass for the whole schema, or
    // openFile would plan to create tables that exist.
    if (result == Statement::Result::Error)
        return std::nullopt;
    return schema;
}

// Column name → declared type of a table; nothing when it cannot be read.
std::optional<std::map<std::string, std::string>> readColumns(Database& database, const std::string& table) {
    auto statement = database.prepare("SELECT name, type FROM pragma_table_info(?)");
    if (!statement)
        return std::nullopt;
    statement->bindText(1, table);
    std::map<std::string, std::string> columns;
    Statement::Result result;
    while ((result = statement->step()) == Statement::Result::Row)
        columns.emplace(statement->columnText(0), statement->columnText(1));
    if (result == Statement::Result::Error)
        return std::nullopt;
    return columns;
}

// A missing key and a failed read both give nothing; openFile treats either as damage.
std::optional<std::string> readMetadata(Database& database, const std::string& key) {
    auto statement =
        database.prepare(std::string("SELECT Z_VALUE FROM ") + metadataTable + " WHERE Z_KEY = ?");
    if (!statement)
        return std::nullopt;
    statement->bindText(1, key);
    if (statement->step() != Statement::Result::Row)
        return std::nullopt;
    return statement->columnText(0);
}

// REPLACE works through the primary key on Z_KEY, so a key keeps a single row. The metadata table
// must exist already: in a new file the first step of the plan creates it.
bool writeMetadata(Database& database, const std::string& key, const std::string& value) {
    auto statement = database.prepare(std::string("INSERT OR REPLACE INTO ") + metadataTable +
                                      " (Z_KEY, Z_VALUE) VALUES (?, ?)");
    if (!statement)
        return false;
    statement->bindText(1, key);
    statement->bindText(2, value);
    return statement->run();
}

std::string fileName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Why the store cannot be written where it is, if it cannot: the file, or the
// folder that must take its journal files beside it, is not writable. A file
// that is not there yet only needs the folder.
std::optional<std::string> readOnlyReason(const std::string& path) {
    auto why = [](int err) {
        return std::string(err == EROFS ? "on a read-only file system" : "permission denied");
    };
    struct stat info {};
    // errno is looked at only after access has failed. Failures for reasons other than permission
    // are passed over here and left to the opening of the database to report. For a missing file
    // stat fails, and the check moves on to the folder.
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), W_OK) != 0 &&
        (errno == EACCES || errno == EPERM || errno == EROFS))
        return "The store file \"" + path + "\" is read-only (" + why(errno) +
               "): make it writable, or move the store to where it can be written.";
    auto slash = path.find_last_of('/');
    // "store.db" gives ".", "/store.db" gives "/" and "/data/store.db" gives "/data".
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    // Creating a file in a folder takes both write and search permission, hence the two flags.
    if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
        ::access(folder.c_str(), W_OK | X_OK) != 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
        return "The store file \"" + path + "\" cannot be written: its folder is read-only (" + why(errno) +
               "); make the folder writable.";
    return std::nullopt;
}

} // namespace

PersistentStore::PersistentStore(std::shared_ptr<ManagedObjectModel> model) : model_(std::move(model)) {}

PersistentStore::~PersistentStore() = default;

// Returns a store only when openFile has succeeded and prepareSQL has filled the tables that
// fetches and saves index by entity. On failure the partly opened store is destroyed on return,
// and the caller gets null and the error.
std::shared_ptr<PersistentStore> PersistentStore::openSQLiteStore(const std::string& path,
                                                                  std::shared_ptr<ManagedObjectModel> model,
                                                                  bool migrate,
                                                                  std::shared_ptr<ns::Error>* error) {
    if (!model) {
        StoreError::fail(error, StoreError::CoreData, "The store cannot be opened without a data model.");
        return nullptr;
    }
    // A model of no entities comes from a bundle without its model file;
    // "migrating" to it would drop every table of the store.
    if (model->entities().empty()) {
        StoreError::fail(
            error, StoreError::CoreData,
            "The store cannot be opened with an empty data model (no entities; is the data model "
            "file missing from the bundle?).");
        return nullptr;
    }
    std::shared_ptr<PersistentStore> store(new PersistentStore(std::move(model)));
    if (!store->openFile(path, migrate, error))
        return nullptr;
    store->prepareSQL();
    return store;
}

// Works in three stages: check the file and its stored model, collect the SQL that would make it
// match model_, then run all of it in one transaction. The refusals for a foreign file, a changed
// type or an unwanted migration return before any of the plan has run, so they leave the tables as
// they were.
bool PersistentStore::openFile(const std::string& path, bool migrate, std::shared_ptr<ns::Error>* error) {
    const std::string name = "\"" + fileName(path) + "\"";
    // Tested before opening because SQLite can open a write-protected file for reading only, and
    // the trouble would then show up at the first write.
    if (auto readOnly = readOnlyReason(path))
        return StoreError::fail(error, StoreError::FileWriteNoPermission, *readOnly);
    // Its context uses the store on one thread only.
    if (!database_.open(path, Database::OpenMode::ReadWriteCreate, Database::Threading::OneThreadAtATime))
        return StoreError::fail(error, StoreError::Open,
                                "The store file " + name + " could not be opened (" +
                                    database_.lastErrorMessage() + ").");
    auto schema = readSchema(database_);
    if (!schema)
        return StoreError::fail(error, StoreError::FileReadCorruptFile,
                                "The store file " + name + " is damaged or is not a database (" +
                                    database_.lastErrorMessage() + ").");

    std::shared_ptr<ManagedObjectModel> storedModel;
    const bool isNew = !schema->tables.count(metadataTable);
    if (isNew) {
        // Without the metadata table only an empty database may become a store; otherwise the
        // tables of some other application would be mixed with ours.
        if (!schema->tables.empty())
            return StoreError::fail(error, StoreError::InvalidType,
                                    "The file " + name +
                                        " is a database but not a store of this application.");
    } else {
        auto version = readMetadata(database_, "version");
        auto modelText = readMetadata(database_, "model");
        std::string modelError;
        if (modelText)
            storedModel = ManagedObjectModel::modelWithJSON(*modelText, &modelError);
        if (!version || !modelText || !storedModel)
            return StoreError::fail(error, StoreError::FileReadCorruptFile,
                                    "The store file " + name + " is damaged: its data model cannot be read.");
        if (*version != storeVersion)
            return StoreError::fail(error, StoreError::IncompatibleSchema,
                                    "The store file " + name + " has an unknown format version " + *version +
                                        ".");
    }

    // What the file needs to match the current model. Changes to the model's
    // tables and columns are a migration; new indexes are not.
    std::vector<std::string> plan;
    // Decides whether the caller's permission to migrate is needed; the plan may have steps while
    // this stays false.
    bool migration = false;
    if (isNew)
        plan.push_back(std::string("CREATE TABLE ") + metadataTable +
                       " (Z_KEY TEXT PRIMARY KEY, Z_VALUE TEXT)");
    // Compares each entity with the tables found in the file. If the file has Person with name and
    // age, and the model now has name and email, the plan gets ADD COLUMN "email", then DROP
    // COLUMN "age", and counts as a migration.
    for (const auto& entity : model_->entities()) {
        if (!schema->tables.count(entity->name())) {
            plan.push_back(createTableSQL(*entity));
            // Creating tables in a new file is no migration; adding one to an existing store is.
            migration = migration || !isNew;
        } else {
            auto columns = readColumns(database_, entity->name());
            if (!columns)
                return StoreError::fail(error, StoreError::FileReadCorruptFile,
                                        "The store file " + name + " is damaged (" +
                                            database_.lastErrorMessage() + ").");
            if (!columns->count(primaryKeyColumn))
                return StoreError::fail(error, StoreError::IncompatibleSchema,
                                        "The table " + entity->name() + " of the store file " + name +
                                            " was not made by this store.");
            // The stored model is the better witness for a column's type: an attribute changed
            // from Boolean to Integer keeps an INTEGER column, and only the stored model shows the
            // change. The declared type is the fallback for a column that model does not name.
            auto storedEntity = storedModel ? storedModel->entityNamed(entity->name()) : nullptr;
            for (const auto& attribute : entity->attributes()) {
                auto column = columns->find(attribute.name());
                // The column is added without a default, so rows already in the table read as null
                // for this attribute.
                if (column == columns->end()) {
                    plan.push_back("ALTER TABLE " + q(entity->name()) + " ADD COLUMN " + q(attribute.name()) +
                                   " " + columnType(attribute.attributeType()));
                    migration = true;
                    continue;
                }
                const AttributeDescription* stored =
                    storedEntity ? storedEntity->attributeNamed(attribute.name()) : nullptr;
                bool sameType = stored ? stored->attributeType() == attribute.attributeType()
                                       : column->second == columnType(attribute.attributeType());
                // Values are not converted, so a changed type is refused even when the caller
                // allows migration.
                if (!sameType)
                    return StoreError::fail(error, StoreError::IncompatibleVersionHash,
                                            "The store file " + name + " cannot be migrated: the attribute " +
                                                entity->name() + "." + attribute.name() +
                                                " changed its type.");
            }
            for (const auto& [column, type] : *columns) {
                if (column == primaryKeyColumn || entity->attributeNamed(column))
                    continue;
                // The index has to go first: SQLite refuses to drop a column that an index still
                // uses.
                std::string index = indexName(entity->name(), column);
                if (schema->indexes.count(index))
                    plan.push_back("DROP INDEX " + q(index));
                plan.push_back("ALTER TABLE " + q(entity->name()) + " DROP COLUMN " + q(column));
                migration = true;
            }
        }
        // These steps follow the entity's CREATE TABLE or ADD COLUMN in the plan, as an index
        // needs its column to exist. The schema was read before the plan, so an attribute new to
        // the file is found without an index here.
        for (const auto& attribute : entity->attributes())
            if (attribute.isIndexed() && !schema->indexes.count(indexName(entity->name(), attribute.name())))
                plan.push_back(createIndexSQL(*entity, attribute));
    }
    if (storedModel) {
        // Only tables named by the stored model are dropped; a table that neither model knows
        // stays. SQLite removes the indexes of a table together with it.
        for (const auto& entity : storedModel->entities()) {
            if (!model_->entityNamed(entity->name()) && schema->tables.count(entity->name())) {
                plan.push_back("DROP TABLE " + q(entity->name()));
                migration = true;
            }
        }
    }
    // A plan that only adds indexes passes even when migrate is false.
    if (migration && !migrate)
        return StoreError::fail(
            error, StoreError::IncompatibleVersionHash,
            "The model used to open the store is incompatible with the one used to create the "
            "store " +
                name + ".");

    // Write-ahead logging: readers do not lock the file per statement, and
    // a commit appends to the log instead of rewriting pages twice.
    //
    // Commits are not flushed to the disk one by one (synchronous NORMAL):
    // the log is flushed when it is folded back into the file, once it holds
    // 10,000 pages (40 MB at most; a first sync of tens of thousands of
    // records folds it once or twice), and is cut back to 4 MB afterwards.
    // A commit survives a crash of the application at once; a power cut may
    // lose the last commits, each whole and in order, never a part of one.
    if (!database_.execute("PRAGMA journal_mode = WAL") ||
        !database_.execute("PRAGMA synchronous = NORMAL") ||
        !database_.execute("PRAGMA wal_autocheckpoint = 10000") ||
        !database_.execute("PRAGMA journal_size_limit = 4194304"))
        return StoreError::fail(error, StoreError::Open,
                                "The store file " + name + " could not be opened (" +
                                    database_.lastErrorMessage() + ").");
    const std::string modelText = model_->JSONRepresentation();
    // An empty plan alone is not enough: an attribute that lost its "indexed" flag or a new entity
    // order needs no SQL but changes the stored text. The stored model is written out again for
    // the comparison, so mere formatting differences do not count.
    if (plan.empty() && storedModel && storedModel->JSONRepresentation() == modelText)
        return true;
    // The steps and the new metadata are committed together, so the file never holds new tables
    // with the old model text. SQLite's CREATE, ALTER and DROP belong to the transaction like any
    // other write.
    Transaction transaction(database_);
    bool done = transaction.isActive();
    for (size_t i = 0; done && i < plan.size(); ++i)
        done = database_.execute(plan[i]);
    // The && chain stops at the first failure, so the metadata is not written after a failed step,
    // nor is anything committed.
    done = done && writeMetadata(database_, "version", storeVersion) &&
           writeMetadata(database_, "model", modelText) && transaction.commit();
    if (!done)
        return StoreError::fail(error, isNew ? StoreError::Open : StoreError::Migration,
                                std::string(isNew ? "The store file " + name + " could not be created ("
                                                  : "The store file " + name + " could not be migrated (") +
                                    database_.lastErrorMessage() + ").");
    return true;
}

// Builds the statement texts once per store. Both loops go through the entities in model order, so
// the positions in sql_ and storedTexts_ equal entity.index(), which the other methods use to find
// their entry.
void PersistentStore::prepareSQL() {
    sql_.clear();
    storedTexts_.clear();
    // One slot per attribute, unset until mayHoldText first needs it.
    for (const auto& entity : model_->entities())
        storedTexts_.emplace_back(entity->attributes().size());
    for (const auto& entity : model_->entities()) {
        EntitySQL sql;
        std::string columns, placeholders, assignments;
        // For attributes name and age this gives the columns "name", "age", the placeholders ?, ?
        // and the assignments "name" = ?, "age" = ?. Placeholders follow attribute order, and
        // saveChanges binds its values in that same order.
        for (const auto& attribute : entity->attributes()) {
            if (!columns.empty()) {
                columns += ", ";
                placeholders += ", ";
                assignments += ", ";
            }
            columns += q(attribute.name());
            placeholders += "?";
            assignments += q(attribute.name()) + " = ?";
        }
        const std::string table = q(entity->name());
        // Z_PK comes first and the attributes follow in order; readRow depends on it.
        sql.selectAll = std::string("SELECT ") + primaryKeyColumn + (columns.empty() ? "" : ", " + columns) +
                        " FROM " + table;
        // Null needs a text of its own because "= NULL" matches no row in SQL. fetchRows picks
        // between the two by the condition's value.
        for (const auto& attribute : entity->attributes()) {
            sql.selectEqual.push_back(sql.selectAll + " WHERE " + q(attribute.name()) + " = ?");
            sql.selectNull.push_back(sql.selectAll + " WHERE " + q(attribute.name()) + " IS NULL");
        }
        // An empty column list is not valid in an SQLite INSERT; DEFAULT VALUES adds a row with
        // just a new key.
        sql.insert = columns.empty()
                         ? "INSERT INTO " + table + " DEFAULT VALUES"
                         : "INSERT INTO " + table + " (" + columns + ") VALUES (" + placeholders + ")";
        // Without attributes there is nothing to set; saveChanges takes the empty text as a sign
        // to skip the update.
        sql.update = columns.empty()
                         ? std::string()
                         : "UPDATE " + table + " SET " + assignments + " WHERE " + primaryKeyColumn + " = ?";
        sql.remove = "DELETE FROM " + table + " WHERE " + primaryKeyColumn + " = ?";
        sql_.push_back(std::move(sql));
    }
}

// Bit i of changed stands for attribute i, and all ones stand for the prepared update of every
// attribute. With attributes name, age and email, changed = 5 (binary 101) gives SET "name" = ?,
// "email" = ?. The result refers into the entity's cache, which a later call may clear, so it
// should be used at once.
const std::string& PersistentStore::updateSQL(const EntityDescription& entity, uint64_t changed) {
    EntitySQL& sql = sql_.at(entity.index());
    if (changed == ~uint64_t{0})
        return sql.update;
    auto found = sql.partialUpdates.find(changed);
    if (found != sql.partialUpdates.end())
        return found->second;
    std::string assignments;
    const auto& attributes = entity.attributes();
    // The limit of 64 is needed because shifting a 64-bit value by 64 or more is undefined.
    for (size_t i = 0; i < attributes.size() && i < 64; ++i)
        if (changed >> i & 1)
            assignments += (assignments.empty() ? "" : ", ") + q(attributes[i].name()) + " = ?";
    // The attribute combinations come from the application's code: few.
    if (sql.partialUpdates.size() >= 256)
        sql.partialUpdates.clear();
    return sql.partialUpdates
        .emplace(changed,
                 "UPDATE " + q(entity.name()) + " SET " + assignments + " WHERE " + primaryKeyColumn + " = ?")
        .first->second;
}

// Tells whether a query for the text is worth making. False means no row holds it; true means only
// that one may, and it is also the answer for attributes that are not indexed texts and for failed
// reads. The first question about an attribute reads its distinct values from the file, later ones
// are answered from memory.
bool PersistentStore::mayHoldText(const EntityDescription& entity, size_t attribute,
                                  const std::string& text) {
    const auto& description = entity.attributes().at(attribute);
    if (!description.isIndexed() || description.attributeType() != AttributeType::String)
        return true;
    auto& known = storedTexts_.at(entity.index()).at(attribute);
    if (!known) {
        Statement* statement =
            database_.cachedStatement("SELECT DISTINCT " + q(description.name()) + " FROM " +
                                      q(entity.name()) + " WHERE " + q(description.name()) + " IS NOT NULL");
        if (!statement)
            return true;
        TextFingerprints texts;
        Statement::Result result;
        while ((result = statement->step()) == Statement::Result::Row)
            texts.insert(statement->columnTextView(0));
        // Reset before the result is judged, so that the cached statement does not stay active on
        // either path.
        statement->reset();
        if (result != Statement::Result::Done)
            return true;
        // Kept only after a complete read: a partial set would deny texts that are in the file.
        known = std::move(texts);
    }
    return known->mayContain(text);
}

// Ends the read transaction left open by keepReading, and does nothing when there is none. The
// transaction held only reads, so COMMIT and ROLLBACK lose nothing, and reading_ is cleared either
// way.
void PersistentStore::endReading() {
    if (reading_ && !database_.execute("COMMIT"))
        database_.execute("ROLLBACK");
    reading_ = false;
}

// Passes each matching row to the handler: all rows without a condition, otherwise those whose
// attribute equals the value or is null. The handler gets the key and a function that reads the
// values; it has to call that function before it returns, because the next step moves the
// statement to another row.
bool PersistentStore::fetchRows(const EntityDescription& entity, const Condition* condition,
                                const RowHandler& handler, bool keepReading,
                                std::shared_ptr<ns::Error>* error) {
    // BEGIN takes no snapshot yet; the first read does, and the reads after it see that same state
    // until endReading. If BEGIN fails, reading_ stays false and the query runs on its own.
    if (keepReading && !reading_)
        reading_ = database_.execute("BEGIN");
    const EntitySQL& sql = sql_.at(entity.index());
    const std::string& text = !condition                  ? sql.selectAll
                              : condition->value.isNull() ? sql.selectNull.at(condition->attribute)
                                                          : sql.selectEqual.at(condition->attribute);
    Statement* statement = database_.cachedStatement(text);
    if (!statement)
        return StoreError::fail(error, StoreError::Operation,
                                "The store could not be read (" + database_.lastErrorMessage() + ").");
    // Only the "= ?" text has a placeholder; the other two take no value.
    if (condition && !condition->value.isNull())
        bindValue(*statement, 1, condition->value,
                  entity.attributes().at(condition->attribute).attributeType());
    // Reading is left to the handler, so a row it needs only the key of costs no decoding.
    auto readValues = [&] { return readRow(*statement, entity); };
    Statement::Result result;
    while ((result = statement->step()) == Statement::Result::Row)
        handler(statement->columnInt64(0), readValues);
    bool ok = result == Statement::Result::Done;
    // Copied now because the reset, and the COMMIT in endRead, may replace the connection's last
    // message.
    std::string message = database_.lastErrorMessage();
    statement->reset();
    return endRead(ok, message, keepReading, error);
}

// Runs a query with an IN list over count values. The select text must end in "IN (", and the
// places and the closing bracket are added here. bind gets the parameter number, from 1, and the
// index of the value to put there. With count 0 no query runs and the call succeeds. A value given
// twice within one chunk matches its rows once, but in two chunks its rows are passed on twice.
bool PersistentStore::selectInChunks(const std::string& select, size_t count,
                                     const std::function<std::string&(size_t places)>& sqlFor,
                                     const std::function<void(Statement&, int, size_t)>& bind,
                                     const std::function<void(const Statement&)>& row, bool keepReading,
                                     std::shared_ptr<ns::Error>* error) {
    if (keepReading && !reading_)
        reading_ = database_.execute("BEGIN");
    // Up to 128 values a query; a query of fewer is given a power of two of
    // places (the last value repeated), so that a handful of statements serve
    // every count.
    constexpr size_t most = 128;
    bool ok = true;
    std::string message;
    // 300 values make chunks of 128, 128 and 44; the last is run with 64 places.
    for (size_t start = 0; ok && start < count; start += most) {
        const size_t chunk = std::min(most, count - start);
        size_t places = 8;
        while (places < chunk)
            places *= 2;
        // sqlFor returns a reference into the entity's cache. An empty text means this number of
        // places was not used before; it is filled in here and kept for later calls.
        std::string& text = sqlFor(places);
        if (text.empty()) {
            text = select + "?";
            for (size_t i = 1; i < places; ++i)
                text += ", ?";
            text += ")";
        }
        Statement* statement = database_.cachedStatement(text);
        if (!statement) {
            ok = false;
            message = database_.lastErrorMessage();
            break;
        }
        // A chunk of 5 uses 8 places: places 1 to 5 take values 0 to 4, and places 6 to 8 take
        // value 4 again. Repeats in an IN list do not repeat rows, but a place left unbound or
        // holding an older value could change the result.
        for (size_t i = 0; i < places; ++i)
            bind(*statement, static_cast<int>(i + 1), start + std::min(i, chunk - 1));
        Statement::Result result;
        while ((result = statement->step()) == Statement::Result::Row)
            row(*statement);
        // A failed chunk also ends the outer loop, though rows passed on before it have reached
        // the caller already.
        ok = result == Statement::Result::Done;
        if (!ok)
            message = database_.lastErrorMessage();
        statement->reset();
    }
    return endRead(ok, message, keepReading, error);
}

// Finds the rows whose attribute equals one of the texts and passes on key and text. Rows come in
// no promised order, so the handler needs the text to match them to its request. The texts are
// bound without a copy and must stay alive until the call returns.
bool PersistentStore::fetchKeysWithTexts(const EntityDescription& entity, size_t attribute,
                                         const std::vector<std::string_view>& texts,
                                         const TextRowHandler& handler, bool keepReading,
                                         std::shared_ptr<ns::Error>* error) {
    EntitySQL& sql = sql_.at(entity.index());
    const std::string column = q(entity.attributes().at(attribute).name());
    return selectInChunks(
        std::string("SELECT ") + primaryKeyColumn + ", " + column + " FROM " + q(entity.name()) + " WHERE " +
            column + " IN (",
        texts.size(),
        [&](size_t places) -> std::string& {
            // Packs attribute and places into one cache key. Places go up to 128 and fit in the
            // low 16 bits: attribute 2 with 8 places gives 2 * 65536 + 8 = 131080.
            return sql.selectKeysIn[static_cast<uint64_t>(attribute) << 16 | places];
        },
        [&](Statement& statement, int place, size_t i) { statement.bindTextUncopied(place, texts[i]); },
        [&](const Statement& statement) { handler(statement.columnInt64(0), statement.columnTextView(1)); },
        keepReading, error);
}

// Rows come in the database's order, not in that of keys, and a key without a row is left out
// without an error; the handler has to go by the key it is given.
bool PersistentStore::fetchRowsWithKeys(const EntityDescription& entity, const std::vector<int64_t>& keys,
                                        const RowHandler& handler, bool keepReading,
                                        std::shared_ptr<ns::Error>* error) {
    EntitySQL& sql = sql_.at(entity.index());
    return selectInChunks(
        sql.selectAll + " WHERE " + primaryKeyColumn + " IN (", keys.size(),
        [&](size_t places) -> std::string& { return sql.selectRowsIn[places]; },
        [&](Statement& statement, int place, size_t i) { statement.bindInt64(place, keys[i]); },
        [&](const Statement& statement) {
            handler(statement.columnInt64(0), [&] { return readRow(statement, entity); });
        },
        keepReading, error);
}

// Common end of the reads. A failure closes the read transaction even when keepReading asks for it
// to stay open. The message comes from the caller, taken before endReading could replace it.
bool PersistentStore::endRead(bool ok, const std::string& message, bool keepReading,
                              std::shared_ptr<ns::Error>* error) {
    if (!keepReading || !ok)
        endReading();
    if (!ok)
        return StoreError::fail(error, StoreError::Operation,
                                "The store could not be read (" + message + ").");
    return true;
}

// Writes inserts, then updates, then deletes in one transaction, so either all of them are stored
// or none. Each inserted or updated change needs one value per attribute, in attribute order.
// insertedKeys may be null; otherwise it receives the new keys in the order of inserts, and only
// after the commit.
bool PersistentStore::saveChanges(const std::vector<Change>& inserts, const std::vector<Change>& updates,
                                  const std::vector<Change>& deletes, std::vector<int64_t>* insertedKeys,
                                  std::shared_ptr<ns::Error>* error) {
    auto failure = [&] {
        return StoreError::fail(error, StoreError::Save,
                                "The store could not be saved (" + database_.lastErrorMessage() + ").");
    };
    // A file deleted or replaced under the open connection would take the
    // writes into a file nobody reads again.
    if (database_.hasMoved())
        return StoreError::fail(error, StoreError::Save,
                                "The store could not be saved: its file " + path() +
                                    " was moved or deleted.");
    // Used for inserts, where all attributes are bound whatever the change's bits say.
    auto bindRow = [](Statement& statement, const Change& change) {
        const auto& attributes = change.entity->attributes();
        for (size_t i = 0; i < attributes.size(); ++i)
            bindValue(statement, static_cast<int>(i + 1), (*change.values)[i], attributes[i].attributeType());
    };
    // SQLite does not start a transaction inside another, so one left open by reads has to end
    // before the next lines.
    endReading();
    std::vector<int64_t> keys;
    keys.reserve(inserts.size());
    Transaction transaction(database_);
    if (!transaction.isActive())
        return failure();
    // One statement lookup per run of rows of the same entity, not per row.
    const EntityDescription* entity = nullptr;
    Statement* statement = nullptr;
    // Rows of one entity are best kept together; a mixed order gives the same result with more
    // statement lookups.
    for (const auto& change : inserts) {
        if (change.entity != entity) {
            entity = change.entity;
            statement = database_.cachedStatement(sql_.at(entity->index()).insert);
        }
        if (!statement)
            return failure();
        bindRow(*statement, change);
        if (!statement->run())
            return failure();
        // Has to be asked right after its own insert, before the next one replaces it.
        keys.push_back(database_.lastInsertRowID());
    }
    // An update writes only the attributes that changed: an unchanged
    // indexed one (the identifier) then costs no index update.
    entity = nullptr;
    // The mask the current statement was made for. Entity and mask together decide whether the
    // next update can use it again.
    uint64_t columns = 0;
    for (const auto& change : updates) {
        const auto& attributes = change.entity->attributes();
        // Three attributes give binary 111. From 64 on the shift would be undefined, so the mask
        // is all ones directly.
        const uint64_t all = attributes.size() >= 64 ? ~uint64_t{0} : (uint64_t{1} << attributes.size()) - 1;
        // The bits cannot name attributes past the 64th, so an entity with more is written whole.
        // Otherwise bits beyond the last attribute are cut off, since updateSQL would find no
        // column for them.
        const uint64_t changed = attributes.size() > 64 ? ~uint64_t{0} : change.changed & all;
        if (changed == 0 || sql_.at(change.entity->index()).update.empty())
            continue;
        if (change.entity != entity || changed != columns) {
            entity = change.entity;
            columns = changed;
            // When all attributes changed, the mask is widened to all ones, which makes updateSQL
            // return the prepared full update instead of caching a second text for it.
            statement =
                database_.cachedStatement(updateSQL(*entity, changed == all ? ~uint64_t{0} : changed));
        }
        if (!statement)
            return failure();
        // Parameters count the columns in the statement, not the attributes. For the mask 101,
        // attribute 0 goes to parameter 1, attribute 2 to parameter 2, and the key to parameter 3.
        // The order has to match the assignments built in updateSQL.
        int parameter = 1;
        for (size_t i = 0; i < attributes.size(); ++i)
            if (changed == ~uint64_t{0} || (changed >> i & 1))
                bindValue(*statement, parameter++, (*change.values)[i], attributes[i].attributeType());
        statement->bindInt64(parameter, change.primaryKey);
        if (!statement->run())
            return failure();
    }
    // Without this, a delete for the entity updated last would reuse the update statement.
    entity = nullptr;
    for (const auto& change : deletes) {
        if (change.entity != entity) {
            entity = change.entity;
            statement = database_.cachedStatement(sql_.at(entity->index()).remove);
        }
        if (!statement)
            return failure();
        statement->bindInt64(1, change.primaryKey);
        if (!statement->run())
            return failure();
    }
    // The save count, the fingerprints and insertedKeys change only after this point, so a failed
    // save leaves them as they were.
    if (!transaction.commit())
        return failure();
    ++saveCount_;
    // What was written is now stored (an update's unchanged texts already were).
    for (const auto* list : {&inserts, &updates}) {
        for (const auto& change : *list) {
            // Adds the new texts to sets that are already loaded; an unset one will read them from
            // the file at the first question. A missing entry would make mayHoldText deny a stored
            // text, so inserts need their changed bits set as well. Texts of replaced or deleted
            // rows stay in the set, which costs at most a needless query.
            auto& known = storedTexts_.at(change.entity->index());
            for (size_t i = 0; i < known.size(); ++i)
                if (known[i] && (i >= 64 || (change.changed >> i & 1)) && (*change.values)[i].isString())
                    known[i]->insert((*change.values)[i].asString());
        }
    }
    if (insertedKeys)
        *insertedKeys = std::move(keys);
    return true;
}

} // namespace cd
