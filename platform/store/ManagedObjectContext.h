#pragma once

#include "store/ManagedObject.h"
#include "store/TextMap.h"

#include "foundation/Error.h"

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
class FetchRequest;
class PersistentStore;
class PersistentStoreCoordinator;
class UndoManager;

// The one place records are read and changed: it holds the objects inserted,
// changed and deleted since the last save (pending changes), answers fetches
// with those changes taken into account, and writes them to the store in one
// transaction on save. One object per stored row: a row fetched again answers
// the object already in use. Used on one thread only.
class ManagedObjectContext : public std::enable_shared_from_this<ManagedObjectContext> {
public:
    ManagedObjectContext();
    ~ManagedObjectContext();
    ManagedObjectContext(const ManagedObjectContext&) = delete;
    ManagedObjectContext& operator=(const ManagedObjectContext&) = delete;

    void setPersistentStoreCoordinator(std::shared_ptr<PersistentStoreCoordinator> coordinator);
    std::shared_ptr<PersistentStoreCoordinator> persistentStoreCoordinator() const { return coordinator_; }
    void setUndoManager(std::shared_ptr<UndoManager> undoManager) { undoManager_ = std::move(undoManager); }
    std::shared_ptr<UndoManager> undoManager() const { return undoManager_; }

    // The objects of the request's entity matching its predicate, in no
    // defined order (saved rows first, then pending objects in the order they
    // became pending). With pending changes included, unsaved inserts and
    // changed values count and deleted objects are left out. Nothing, with
    // *error set, when the entity or predicate is not usable or the store
    // cannot be read or there is no store.
    std::optional<ObjectArray> executeFetchRequestError(const FetchRequest& request,
                                                        std::shared_ptr<ns::Error>* error);
    // Reads in one go the saved objects of the entity whose text attribute
    // `key` holds one of the texts, so that the equality fetches of that
    // attribute with those texts, until the next save or the next call, are
    // answered from memory with what the store would answer (the table sync
    // reads a page's identifiers so before it writes the page's records).
    // Texts the store never held are not looked for. Only the keys are read:
    // the other values of an object made so are read when one of them is
    // first read (for every object of the prefetch not read yet, in one go),
    // and values set before that are written without being compared, so a
    // page of records written again costs no read of their rows. False, with
    // *error set, when the key is not a text attribute of an entity of this
    // context's model or the store cannot be read.
    bool prefetchObjectsWithTextsForKey(const std::shared_ptr<EntityDescription>& entity,
                                        const std::string& key, const std::vector<std::string>& texts,
                                        std::shared_ptr<ns::Error>* error);
    // Writes every pending change in one transaction. True at once when there
    // is nothing to save; on failure the changes stay pending and *error says why.
    bool save(std::shared_ptr<ns::Error>* error);

    // Makes a new object (of an entity of this context's model) pending insertion.
    void insertObject(const std::shared_ptr<ManagedObject>& object);
    // Marks an object of this context deleted (removed from the store at the
    // next save); an unsaved insert is simply dropped. Nothing for null.
    void deleteObject(const std::shared_ptr<ManagedObject>& object);

    bool hasChanges() const { return !inserted_.empty() || !updated_.empty() || !deleted_.empty(); }
    // How many times objects of the entity were inserted, given a different
    // value or deleted in this context: a list read from the store still
    // holds while the count is the same. 0 for an unknown entity.
    uint64_t changeCountOfEntity(const std::string& entityName) const;
    const ObjectArray& insertedObjects() const { return inserted_; }
    const ObjectArray& updatedObjects() const { return updated_; }
    const ObjectArray& deletedObjects() const { return deleted_; }

private:
    friend class ManagedObject;

    struct RowKey {
        size_t entity;
        int64_t primaryKey;
        bool operator==(const RowKey&) const = default;
    };
    struct RowKeyHash {
        size_t operator()(const RowKey& key) const noexcept {
            return std::hash<int64_t>()(key.primaryKey) * 31 + key.entity;
        }
    };

    void objectDidChangeValue(ManagedObject& object, size_t attribute, const ns::Value& oldValue);
    std::shared_ptr<PersistentStore> store() const;
    // The object of the row: the one in use, or a new one of the values read
    // (with no reader, one whose values are all unread). An object in use
    // whose values are unread takes the values read.
    std::shared_ptr<ManagedObject> objectForRow(const EntityDescription& entity, int64_t primaryKey,
                                                const std::function<std::vector<ns::Value>()>& readValues);
    // Gives the unread attributes of the object their stored values, reading
    // those of the other unread objects of the last prefetch with them. On a
    // failed read the values stay unread (and absent until read).
    void readUnreadValues(ManagedObject& object);
    void takeUnreadValue(ManagedObject& object, size_t attribute, ns::Value value);
    void takeUnreadValues(ManagedObject& object, std::vector<ns::Value> values);
    void sweepRegisteredObjects();
    // The saved objects whose attribute holds the text, when a prefetch
    // still valid for the store asked for it; null otherwise.
    const ObjectArray* prefetchedObjects(const PersistentStore& store, const EntityDescription& entity,
                                         size_t attribute, const std::string& text) const;

    // Index of pending (inserted or changed) objects by a hash of the value of
    // each indexed attribute (absent values aside), so that equality fetches
    // find them without a scan; a lookup checks the candidates' values.
    static uint64_t indexKey(const EntityDescription& entity, size_t attribute, const ns::Value& value);
    static bool sameIndexedValue(const ns::Value& a, const ns::Value& b);
    void indexPendingObject(ManagedObject& object);
    void unindexPendingObject(ManagedObject& object);
    void unindexPendingValue(ManagedObject& object, size_t attribute, const ns::Value& value);
    void removePending(ObjectArray& list, const ManagedObject& object);

    std::shared_ptr<PersistentStoreCoordinator> coordinator_;
    std::shared_ptr<UndoManager> undoManager_;
    std::unordered_map<RowKey, std::weak_ptr<ManagedObject>, RowKeyHash> registered_;
    // What the last prefetch read: for every text it asked for, the objects
    // of the rows holding it (none for most new identifiers), as the store
    // held them after the given number of saves.
    struct Prefetched {
        const PersistentStore* store = nullptr;
        uint64_t saveCount = 0;
        const EntityDescription* entity = nullptr;
        size_t attribute = 0;
        TextMap<ObjectArray> objects;
    };
    Prefetched prefetched_;
    size_t sweepAt_ = 1024;
    void entityDidChange(const EntityDescription& entity);

    ObjectArray inserted_;
    ObjectArray updated_;
    ObjectArray deleted_;
    std::vector<uint64_t> entityChanges_; // by entity index
    std::unordered_multimap<uint64_t, ManagedObject*> pendingIndex_;
    uint64_t pendingCounter_ = 0;
};

} // namespace cd
