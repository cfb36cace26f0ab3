#pragma once

#include "store/Database.h"
#include "store/TextFingerprints.h"

#include "foundation/Error.h"
#include "foundation/Value.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cd {

class EntityDescription;
class ManagedObjectModel;

// The SQLite file behind a coordinator. One table per entity, named after it,
// with one column per attribute named after it and the row key Z_PK; the
// model the file was made with is kept in the table Z_METADATA. Opening
// creates a missing file and migrates an older one (see openSQLiteStore).
// The context reads and writes rows through it; values are always bound.
class PersistentStore {
public:
    // Equality of one attribute (by position) with a value already in the
    // attribute's stored kind; a null value matches absent attributes.
    struct Condition {
        size_t attribute;
        ns::Value value;
    };
    // One row to write: its entity, its key (0 for a new row) and its values
    // by attribute position (unused for deletes).
    struct Change {
        const EntityDescription* entity;
        int64_t primaryKey;
        const std::vector<ns::Value>* values;
        // Of an update: the attributes to write, a bit per position (every
        // bit from the 64th attribute on).
        uint64_t changed = ~uint64_t{0};
    };
    // Called once per matching row with its key and a reader of its values.
    using RowHandler =
        std::function<void(int64_t primaryKey, const std::function<std::vector<ns::Value>()>& readValues)>;
    // Called once per matching row with its key and its text of the
    // attribute asked for (valid during the call).
    using TextRowHandler = std::function<void(int64_t primaryKey, std::string_view text)>;

    // Opens the store file at path for the model, creating it when missing.
    // A file made with an older model that differs compatibly (attributes or
    // entities added or removed) is migrated in one transaction when migrate
    // is set; otherwise, or when it cannot be migrated or is damaged, the
    // answer is null and *error says why.
    static std::shared_ptr<PersistentStore> openSQLiteStore(const std::string& path,
                                                            std::shared_ptr<ManagedObjectModel> model,
                                                            bool migrate, std::shared_ptr<ns::Error>* error);
    ~PersistentStore();

    const std::string& path() const { return database_.path(); }

    // With keepReading the fetch runs in a read transaction that stays open
    // for the fetches after it, until a fetch without it or the next save:
    // lookups between changes and their save then share one snapshot instead
    // of locking the file once each.
    bool fetchRows(const EntityDescription& entity, const Condition* condition, const RowHandler& handler,
                   bool keepReading, std::shared_ptr<ns::Error>* error);
    // The keys of the rows whose text attribute holds one of the texts, in a
    // few queries for any number of texts; an indexed attribute is read from
    // its index alone (keepReading as for fetchRows).
    bool fetchKeysWithTexts(const EntityDescription& entity, size_t attribute,
                            const std::vector<std::string_view>& texts, const TextRowHandler& handler,
                            bool keepReading, std::shared_ptr<ns::Error>* error);
    // The rows of those keys (those that exist), in a few queries for any
    // number of keys.
    bool fetchRowsWithKeys(const EntityDescription& entity, const std::vector<int64_t>& keys,
                           const RowHandler& handler, bool keepReading, std::shared_ptr<ns::Error>* error);
    // How many saves wrote to the file through this store: answers read
    // before a save may no longer hold after it.
    uint64_t saveCount() const { return saveCount_; }
    // Closes the read transaction fetches kept open, if any.
    void endReading();
    // Ends a read (unless the caller keeps reading and it went well); false, with the store's
    // error, when it failed.
    bool endRead(bool ok, const std::string& message, bool keepReading, std::shared_ptr<ns::Error>* error);
    // False when no row of the entity holds this text in the attribute, so
    // that an equality fetch need not read the file. Known for indexed text
    // attributes: their values are read once, on the first question, and
    // every save adds what it writes (a row deleted or changed, or rarely a
    // text never stored, may still be counted, which only costs a read).
    // True for everything else.
    bool mayHoldText(const EntityDescription& entity, size_t attribute, const std::string& text);
    // Writes every change in one transaction; on success *insertedKeys holds
    // the new rows' keys in the order of inserts. On failure nothing is written.
    bool saveChanges(const std::vector<Change>& inserts, const std::vector<Change>& updates,
                     const std::vector<Change>& deletes, std::vector<int64_t>* insertedKeys,
                     std::shared_ptr<ns::Error>* error);

private:
    struct EntitySQL {
        std::string selectAll;
        std::vector<std::string> selectEqual; // by attribute position
        std::vector<std::string> selectNull;
        std::string insert;
        std::string update;
        std::string remove;
        // The selects of keys whose attribute is one of a number of texts, by
        // attribute position and count (attribute << 16 | count), and of rows
        // by a number of keys, by count; made when first used.
        std::unordered_map<uint64_t, std::string> selectKeysIn;
        std::unordered_map<size_t, std::string> selectRowsIn;
        // The update of only some attributes, by their bits; made when first used.
        std::unordered_map<uint64_t, std::string> partialUpdates;
    };

    PersistentStore(std::shared_ptr<ManagedObjectModel> model);
    bool openFile(const std::string& path, bool migrate, std::shared_ptr<ns::Error>* error);
    void prepareSQL();
    // Runs `select` (which ends in "IN (" and is completed here with places)
    // for `count` values in queries of up to 128, binding value i with
    // bind(statement, place, i) and calling row(statement) for each row.
    // `sqlFor(places)` is where the completed text of a number of places is kept.
    bool selectInChunks(const std::string& select, size_t count,
                        const std::function<std::string&(size_t places)>& sqlFor,
                        const std::function<void(Statement&, int, size_t)>& bind,
                        const std::function<void(const Statement&)>& row, bool keepReading,
                        std::shared_ptr<ns::Error>* error);
    // The update of the attributes of the bits (all: every bit set).
    const std::string& updateSQL(const EntityDescription& entity, uint64_t changed);

    std::shared_ptr<ManagedObjectModel> model_;
    Database database_;
    std::vector<EntitySQL> sql_; // by entity position in the model
    // Fingerprints of the texts stored in indexed text attributes, by entity
    // and attribute position; absent until first asked for.
    std::vector<std::vector<std::optional<TextFingerprints>>> storedTexts_;
    bool reading_ = false; // a read transaction is open
    uint64_t saveCount_ = 0;
};

} // namespace cd
