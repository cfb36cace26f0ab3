/*
 * Keeps objects in memory in step with rows of a store. Fetches, prefetches and late reads turn
 * rows into objects through one registry, so a row whose object is alive gets that object back.
 * Inserts, changes and deletes move objects between three pending lists, and a hash index over the
 * first two lets equality fetches find unsaved values. A fetch takes the stored rows from a
 * prefetch or the store, sets aside changed and deleted objects, then adds the pending ones that
 * match in memory. A save hands the lists to the store and resets the pending state once the store
 * has accepted them.
 */
#include "store/ManagedObjectContext.h"

#include "store/EntityDescription.h"
#include "store/FetchRequest.h"
#include "store/ManagedObjectModel.h"
#include "store/PersistentStore.h"
#include "store/PersistentStoreCoordinator.h"
#include "store/Predicate.h"
#include "store/StoreError.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <string_view>
#include <utility>

namespace cd {

namespace {

std::string numberText(double value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

ManagedObjectContext::ManagedObjectContext() = default;

ManagedObjectContext::~ManagedObjectContext() = default;

void ManagedObjectContext::setPersistentStoreCoordinator(
    std::shared_ptr<PersistentStoreCoordinator> coordinator) {
    coordinator_ = std::move(coordinator);
}

// Answers null when there is no coordinator or it has no stores, so callers check before use. With
// several stores, the first one serves all reads and saves.
std::shared_ptr<PersistentStore> ManagedObjectContext::store() const {
    if (!coordinator_ || coordinator_->persistentStores().empty())
        return nullptr;
    return coordinator_->persistentStores().front();
}

namespace {

// Whether the entity is one of the model's (found by its position, not its name).
bool inModel(const ManagedObjectModel& model, const std::shared_ptr<EntityDescription>& entity) {
    const auto& entities = model.entities();
    // The bounds check must come first, as the entity may belong to a larger model. Comparing
    // pointers then refuses an entity of another model, even one with the same name and position.
    return entity->index() < entities.size() && entities[entity->index()] == entity;
}

// The text of a value that is not a string, distinct for values the index
// tells apart (a date or number by its shortest exact decimal text).
std::string indexText(const ns::Value& value) {
    // The leading letter keeps kinds apart that would otherwise print alike: the integer 1 gives
    // "i1", the real 1.0 gives "r1" and true gives "b1".
    if (value.isDate())
        return 'd' + numberText(value.asDate().timeIntervalSince1970());
    if (value.isBool())
        return value.asBool() ? "b1" : "b0";
    if (value.isInteger())
        return 'i' + std::to_string(value.asInt64());
    if (value.isReal())
        return 'r' + numberText(value.asDouble());
    if (value.isData())
        return 'x' + value.asData().toString();
    return "n";
}

} // namespace

uint64_t ManagedObjectContext::indexKey(const EntityDescription& entity, size_t attribute,
                                        const ns::Value& value) {
    // Strings, what the table sync looks up a few times per record, are
    // hashed in place.
    uint64_t hash = value.isString() ? std::hash<std::string_view>()(value.asString())
                                     : std::hash<std::string>()(indexText(value));
    // The pair takes one 64-bit number, entity 2 with attribute 3 being 0x200000003, and the odd
    // multiplier spreads it over the high bits without merging two pairs. The same text in two
    // attributes thus gets different keys. Unrelated values can still collide, so whoever looks up
    // a key must compare the values too.
    hash ^= (static_cast<uint64_t>(entity.index()) << 32 | attribute) * 0x9e3779b97f4a7c15ULL;
    return hash;
}

bool ManagedObjectContext::sameIndexedValue(const ns::Value& a, const ns::Value& b) {
    // A string matches only a string. The text "i5" and the integer 5 hash alike, since 5 is
    // indexed by the text "i5", and this test is what tells them apart.
    if (a.isString() || b.isString())
        return a.isString() && b.isString() && a.asString() == b.asString();
    return indexText(a) == indexText(b);
}

// Adds entries without looking for existing ones, so it must run once when an object becomes
// pending; a second run would make a fetch return the object twice. The index holds raw pointers,
// kept alive by the shared pointers in the inserted and updated lists.
void ManagedObjectContext::indexPendingObject(ManagedObject& object) {
    const auto& attributes = object.entity_->attributes();
    for (size_t i = 0; i < attributes.size(); ++i)
        if (attributes[i].isIndexed() && !object.values_[i].isNull())
            pendingIndex_.emplace(indexKey(*object.entity_, i, object.values_[i]), &object);
}

// The value must be the one the entry was made with, because the key is computed from it again.
// Objects with equal values share a key, so the entry is picked by object address.
void ManagedObjectContext::unindexPendingValue(ManagedObject& object, size_t attribute,
                                               const ns::Value& value) {
    auto [begin, end] = pendingIndex_.equal_range(indexKey(*object.entity_, attribute, value));
    for (auto it = begin; it != end; ++it) {
        if (it->second == &object) {
            // Erasing invalidates the iterator, so the loop must not go on after it.
            pendingIndex_.erase(it);
            return;
        }
    }
}

// Finds the entries through the values the object holds now, so it has to run while those are
// still the indexed ones and before the object leaves its pending list.
void ManagedObjectContext::unindexPendingObject(ManagedObject& object) {
    const auto& attributes = object.entity_->attributes();
    for (size_t i = 0; i < attributes.size(); ++i)
        if (attributes[i].isIndexed() && !object.values_[i].isNull())
            unindexPendingValue(object, i, object.values_[i]);
}

// Compares addresses, not contents, and keeps the order of the remaining objects. An object that
// is not in the list changes nothing.
void ManagedObjectContext::removePending(ObjectArray& list, const ManagedObject& object) {
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& o) { return o.get() == &object; });
    if (found != list.end())
        list.erase(found);
}

void ManagedObjectContext::insertObject(const std::shared_ptr<ManagedObject>& object) {
    // An object that already has changes, a row or a context is ignored silently, so inserting
    // twice does not list it twice. A primary key of 0 marks an object without a stored row.
    if (!object || !object->entity_ || object->hasChanges() || object->primaryKey_ != 0 ||
        object->managedObjectContext())
        return;
    auto model = coordinator_ ? coordinator_->managedObjectModel() : nullptr;
    if (!model || !inModel(*model, object->entity_))
        return;
    // The object refers back weakly, so it does not keep the context alive. The context itself
    // must be owned by a shared_ptr, or this pointer would be empty.
    object->context_ = weak_from_this();
    entityDidChange(*object->entity_);
    object->inserted_ = true;
    // One counter numbers inserts and first changes alike, which lets a fetch merge both lists in
    // the order the objects became pending.
    object->pendingOrder_ = ++pendingCounter_;
    inserted_.push_back(object);
    indexPendingObject(*object);
}

void ManagedObjectContext::deleteObject(const std::shared_ptr<ManagedObject>& object) {
    if (!object || object->managedObjectContext().get() != this || object->deleted_)
        return;
    entityDidChange(*object->entity_);
    // An unsaved insert has no row to remove, so it leaves the context at once and the next save
    // knows nothing of it. The index entries go first, while the list still owns the object.
    if (object->inserted_) {
        unindexPendingObject(*object);
        removePending(inserted_, *object);
        object->inserted_ = false;
        object->context_.reset();
        return;
    }
    // An object sits in at most one pending list. Without this step the save would send both an
    // update and a delete for the same row.
    if (object->updated_) {
        unindexPendingObject(*object);
        removePending(updated_, *object);
        object->updated_ = false;
    }
    // The object stays registered until the save, so a fetch that meets its row still gets this
    // object, sees the mark and leaves it out when pending changes are included.
    object->deleted_ = true;
    deleted_.push_back(object);
}

void ManagedObjectContext::entityDidChange(const EntityDescription& entity) {
    // The counters grow on demand and new ones start at 0: a first change to entity 3 makes the
    // vector four long. Saving does not reset them.
    if (entityChanges_.size() <= entity.index())
        entityChanges_.resize(entity.index() + 1);
    ++entityChanges_[entity.index()];
}

uint64_t ManagedObjectContext::changeCountOfEntity(const std::string& entityName) const {
    auto model = coordinator_ ? coordinator_->managedObjectModel() : nullptr;
    auto entity = model ? model->entityNamed(entityName) : nullptr;
    // An entity beyond the end of the vector has had no change counted yet, which is answered with
    // 0 as for an unknown name.
    return entity && entity->index() < entityChanges_.size() ? entityChanges_[entity->index()] : 0;
}

// Expects the new value to be in the object already: the old one is passed in to find its index
// entry, the new one is read from the object.
void ManagedObjectContext::objectDidChangeValue(ManagedObject& object, size_t attribute,
                                                const ns::Value& oldValue) {
    if (object.deleted_)
        return;
    const EntityDescription& entity = *object.entity_;
    // An object already pending keeps its list and its order number; just the index entry of this
    // attribute moves from the old value to the new. A null on either side has no entry to remove
    // or add.
    if (object.inserted_ || object.updated_) {
        if (entity.attributes()[attribute].isIndexed()) {
            if (!oldValue.isNull())
                unindexPendingValue(object, attribute, oldValue);
            if (!object.values_[attribute].isNull())
                pendingIndex_.emplace(indexKey(entity, attribute, object.values_[attribute]), &object);
        }
        return;
    }
    // On the first change since the object was last clean, nothing of it is indexed yet. The old
    // value is therefore not needed, and all its indexed attributes are entered with their current
    // values.
    object.updated_ = true;
    object.pendingOrder_ = ++pendingCounter_;
    updated_.push_back(object.shared_from_this());
    indexPendingObject(object);
}

std::shared_ptr<ManagedObject>
ManagedObjectContext::objectForRow(const EntityDescription& entity, int64_t primaryKey,
                                   const std::function<std::vector<ns::Value>()>& readValues) {
    RowKey key{entity.index(), primaryKey};
    auto found = registered_.find(key);
    if (found != registered_.end()) {
        // An object in use keeps the values it has, unsaved changes included; the row fills in
        // just those still unread. An expired entry falls through and is replaced by the new
        // object below.
        if (auto object = found->second.lock()) {
            if (readValues && object->unreadAttributes_)
                takeUnreadValues(*object, readValues());
            return object;
        }
    }
    auto object = entity.makeObject();
    // Without a reader, one bit is set per attribute: three attributes give ~0 >> 61, which is 7.
    // No attributes would mean a shift by 64, which is undefined, hence the separate 0. More than
    // 64 would wrap the subtraction, so callers must pass a reader for such entities.
    if (readValues)
        object->values_ = readValues();
    else
        object->unreadAttributes_ =
            entity.attributes().empty() ? 0 : ~uint64_t{0} >> (64 - entity.attributes().size());
    object->primaryKey_ = primaryKey;
    object->context_ = weak_from_this();
    registered_[key] = object;
    if (registered_.size() >= sweepAt_)
        sweepRegisteredObjects();
    return object;
}

void ManagedObjectContext::takeUnreadValue(ManagedObject& object, size_t attribute, ns::Value value) {
    // A value that was read or set earlier wins over the stored one, so an unsaved change is not
    // overwritten.
    if (!object.isUnread(attribute))
        return;
    object.values_[attribute] = std::move(value);
    // Clears the bit of this attribute alone: taking attribute 2 turns a mask of 7 into 3.
    object.unreadAttributes_ &= ~(uint64_t{1} << attribute);
    // A pending object is found by its indexed values in memory.
    if ((object.inserted_ || object.updated_) && object.entity_->attributes()[attribute].isIndexed() &&
        !object.values_[attribute].isNull())
        pendingIndex_.emplace(indexKey(*object.entity_, attribute, object.values_[attribute]), &object);
}

void ManagedObjectContext::takeUnreadValues(ManagedObject& object, std::vector<ns::Value> values) {
    for (size_t i = 0; i < values.size(); ++i)
        takeUnreadValue(object, i, std::move(values[i]));
    // Clears what is left if the row gave fewer values than the entity has attributes, so the
    // object is not read again for them.
    object.unreadAttributes_ = 0;
}

void ManagedObjectContext::readUnreadValues(ManagedObject& object) {
    auto store = this->store();
    // Without a primary key there is no row to read the values from.
    if (!store || !object.unreadAttributes_ || object.primaryKey_ == 0)
        return;
    const EntityDescription& entity = *object.entity_;
    // The other objects of the prefetch are most likely read next: the table
    // sync's writers compare a record's values before they set them.
    std::vector<std::shared_ptr<ManagedObject>> objects{object.shared_from_this()};
    // The lists of a prefetch for another store or entity cannot join this read, which uses one
    // entity for all keys. With 100 unread objects in the prefetch, the first value asked for
    // reads 100 rows in one call.
    if (prefetched_.store == store.get() && prefetched_.entity == &entity)
        for (const auto& [text, list] : prefetched_.objects)
            for (const auto& other : list)
                if (other.get() != &object && other->unreadAttributes_ && other->primaryKey_ != 0)
                    objects.push_back(other);
    std::vector<int64_t> keys;
    keys.reserve(objects.size());
    for (const auto& o : objects)
        keys.push_back(o->primaryKey_);
    // The object returned by objectForRow is not needed: the call finds the registered object by
    // its key and fills its unread values. The objects vector keeps them alive meanwhile.
    bool read = store->fetchRowsWithKeys(
        entity, keys,
        [&](int64_t primaryKey, const std::function<std::vector<ns::Value>()>& readValues) {
            objectForRow(entity, primaryKey, readValues);
        },
        hasChanges(), nullptr);
    // The unread bits are still set here, so a later access can try again.
    if (!read)
        return;
    // A row no longer stored leaves its values absent.
    for (const auto& o : objects)
        o->unreadAttributes_ = 0;
}

void ManagedObjectContext::sweepRegisteredObjects() {
    std::erase_if(registered_, [](const auto& entry) { return entry.second.expired(); });
    // Doubling the surviving count keeps sweeps rare as the registry grows: 3000 live entries put
    // the next sweep at 6000, while 400 put it at the minimum of 1024.
    sweepAt_ = std::max<size_t>(1024, registered_.size() * 2);
}

bool ManagedObjectContext::prefetchObjectsWithTextsForKey(const std::shared_ptr<EntityDescription>& entity,
                                                          const std::string& key,
                                                          const std::vector<std::string>& texts,
                                                          std::shared_ptr<ns::Error>* error) {
    auto model = coordinator_ ? coordinator_->managedObjectModel() : nullptr;
    if (!entity || !model || !inModel(*model, entity)) {
        StoreError::fail(error, StoreError::CoreData,
                         "The entity \"" + (entity ? entity->name() : std::string()) +
                             "\" is not in the data model.");
        return false;
    }
    auto attribute = entity->indexOfAttribute(key);
    if (!attribute || entity->attributes()[*attribute].attributeType() != AttributeType::String) {
        StoreError::fail(error, StoreError::CoreData,
                         "The key path " + key + " is not a text attribute of " + entity->name() + ".");
        return false;
    }
    auto store = this->store();
    if (!store)
        return StoreError::fail(error, StoreError::Operation, "There is no store to fetch from.");
    // Replaces the previous prefetch and notes the store's save count, by which a later lookup can
    // tell that the lists are out of date.
    prefetched_ = Prefetched{store.get(), store->saveCount(), entity.get(), *attribute, {}};
    auto& objects = prefetched_.objects;
    objects.reserve(texts.size());
    std::vector<std::string_view> held;
    held.reserve(texts.size());
    for (const auto& text : texts) {
        // Each text gets an entry, even one the store cannot hold; its empty list is an answer in
        // itself and spares the later fetch a read. A repeated text is not added again, so it is
        // asked for once. The views in held point at the map's own keys.
        auto [entry, added] = objects.try_emplace(text);
        if (added && store->mayHoldText(*entity, *attribute, text))
            held.push_back(entry->first);
    }
    // The object of a row not in use is made knowing only the text it was
    // found by; an entity of more attributes than an object tracks unread
    // has its rows read whole at once.
    const bool unread = entity->attributes().size() <= 64;
    std::unordered_map<int64_t, ObjectArray*> listOfRow; // rows to read whole
    bool fetched = held.empty() || store->fetchKeysWithTexts(
                                       *entity, *attribute, held,
                                       [&](int64_t primaryKey, std::string_view text) {
                                           auto found = objects.find(text);
                                           if (found == objects.end())
                                               return;
                                           if (!unread) {
                                               listOfRow.emplace(primaryKey, &found->second);
                                               return;
                                           }
                                           auto object = objectForRow(*entity, primaryKey, nullptr);
                                           // Fills in the text without reading the row. For an
                                           // object in use that already knows this attribute, the
                                           // call does nothing, so a changed value stays.
                                           takeUnreadValue(*object, *attribute, ns::Value(found->first));
                                           found->second.push_back(std::move(object));
                                       },
                                       hasChanges(), error);
    // Runs after the first fetch has ended and reads all the collected rows in one call. The
    // pointers in listOfRow lead into the prefetch map, which must not gain or lose entries until
    // then.
    if (fetched && !listOfRow.empty()) {
        std::vector<int64_t> keys;
        keys.reserve(listOfRow.size());
        for (const auto& [key, list] : listOfRow)
            keys.push_back(key);
        fetched = store->fetchRowsWithKeys(
            *entity, keys,
            [&](int64_t primaryKey, const std::function<std::vector<ns::Value>()>& readValues) {
                auto list = listOfRow.find(primaryKey);
                if (list != listOfRow.end())
                    list->second->push_back(objectForRow(*entity, primaryKey, readValues));
            },
            hasChanges(), error);
    }
    if (!fetched) {
        // Partly filled lists would pass for complete answers, so a failed prefetch leaves none
        // behind.
        prefetched_ = Prefetched();
        return false;
    }
    // In the order an equality fetch reads them.
    for (auto& [text, list] : objects)
        if (list.size() > 1)
            std::sort(list.begin(), list.end(),
                      [](const auto& a, const auto& b) { return a->primaryKey_ < b->primaryKey_; });
    return true;
}

const ObjectArray* ManagedObjectContext::prefetchedObjects(const PersistentStore& store,
                                                           const EntityDescription& entity, size_t attribute,
                                                           const std::string& text) const {
    // A save of the store since the prefetch changes its count and makes the lists unusable, as
    // does a different store, entity or attribute.
    if (prefetched_.store != &store || prefetched_.saveCount != store.saveCount() ||
        prefetched_.entity != &entity || prefetched_.attribute != attribute)
        return nullptr;
    auto found = prefetched_.objects.find(text);
    // Null means the text was not asked for and the store must be consulted; a pointer to an empty
    // list means no row holds it.
    return found == prefetched_.objects.end() ? nullptr : &found->second;
}

std::optional<ObjectArray> ManagedObjectContext::executeFetchRequestError(const FetchRequest& request,
                                                                          std::shared_ptr<ns::Error>* error) {
    auto model = coordinator_ ? coordinator_->managedObjectModel() : nullptr;
    // An entity given directly takes precedence; the name is looked up just when there is none.
    auto entity = request.entity();
    if (!entity && model)
        entity = model->entityNamed(request.entityName());
    if (!entity || !model || !inModel(*model, entity)) {
        StoreError::fail(error, StoreError::CoreData,
                         "The fetch request's entity \"" + request.entityName() +
                             "\" is not in the data model.");
        return std::nullopt;
    }
    // An empty condition selects all objects of the entity. That is why a value the attribute
    // cannot hold needs its own flag: leaving the condition empty would return everything instead
    // of nothing.
    std::optional<PersistentStore::Condition> condition;
    bool matchesNothing = false;
    if (auto predicate = request.predicate()) {
        if (!predicate->isValid()) {
            StoreError::fail(error, StoreError::CoreData,
                             "Unsupported predicate format \"" + predicate->format() + "\".");
            return std::nullopt;
        }
        auto attribute = entity->indexOfAttribute(predicate->keyPath());
        if (!attribute) {
            StoreError::fail(error, StoreError::CoreData,
                             "The key path " + predicate->keyPath() + " is not an attribute of " +
                                 entity->name() + ".");
            return std::nullopt;
        }
        // A value the attribute cannot hold equals none of its values.
        auto value = entity->attributes()[*attribute].storableValue(predicate->value());
        if (value)
            condition = PersistentStore::Condition{*attribute, std::move(*value)};
        else
            matchesNothing = true;
    }
    auto store = this->store();
    if (!store) {
        StoreError::fail(error, StoreError::Operation, "There is no store to fetch from.");
        return std::nullopt;
    }
    ObjectArray results;
    if (matchesNothing)
        return results;
    const bool includePending = request.includesPendingChanges();
    // A text the store has never held needs no read of the file (the
    // table sync asks so for every new record).
    const ObjectArray* prefetched =
        condition && condition->value.isString()
            ? prefetchedObjects(*store, *entity, condition->attribute, condition->value.asString())
            : nullptr;
    if (prefetched) {
        // The lists reflect the rows as stored. An object changed since then may no longer match,
        // so it is left to the check of pending objects below, which also keeps it from appearing
        // twice.
        for (const auto& object : *prefetched)
            if (!includePending || !(object->deleted_ || object->updated_))
                results.push_back(object);
    }
    const bool unstored = !prefetched && condition && condition->value.isString() &&
                          !store->mayHoldText(*entity, condition->attribute, condition->value.asString());
    // The store is read just when neither the prefetch nor the test for unknown texts has settled
    // the stored part. Pending objects are still searched in those cases.
    bool fetched = prefetched || unstored ||
                   store->fetchRows(
                       *entity, condition ? &*condition : nullptr,
                       [&](int64_t primaryKey, const std::function<std::vector<ns::Value>()>& readValues) {
                           auto object = objectForRow(*entity, primaryKey, readValues);
                           // Pending objects are matched by their values in memory below.
                           if (includePending && (object->deleted_ || object->updated_))
                               return;
                           results.push_back(std::move(object));
                       },
                       hasChanges(), error);
    if (!fetched)
        return std::nullopt;
    // Here the rows were matched by their stored values, yet the objects are the shared ones, so a
    // changed object shows its unsaved values.
    if (!includePending)
        return results;

    std::vector<ManagedObject*> pending;
    // Absent values are not indexed: a fetch for one scans the pending objects.
    if (condition && entity->attributes()[condition->attribute].isIndexed() && !condition->value.isNull()) {
        auto [begin, end] =
            pendingIndex_.equal_range(indexKey(*entity, condition->attribute, condition->value));
        // Candidates share a hash, not necessarily an entity or a value, so both are compared
        // before one is accepted.
        for (auto it = begin; it != end; ++it)
            if (it->second->entity_ == entity &&
                sameIndexedValue(it->second->values_[condition->attribute], condition->value))
                pending.push_back(it->second);
    } else {
        // Deleted objects are in neither list, so they cannot come back through this scan.
        for (const ObjectArray* list : {&inserted_, &updated_})
            for (const auto& object : *list)
                // An unread value is the stored one: the store's rows answered for it.
                if (object->entity_ == entity &&
                    (!condition || (!object->isUnread(condition->attribute) &&
                                    object->values_[condition->attribute] == condition->value)))
                    pending.push_back(object.get());
    }
    // The index yields no useful order and the scan puts inserts before updates. An object changed
    // as number 4 and one inserted as number 5 come out as 4, 5 after the sort.
    std::sort(pending.begin(), pending.end(), [](const ManagedObject* a, const ManagedObject* b) {
        return a->pendingOrder_ < b->pendingOrder_;
    });
    for (ManagedObject* object : pending)
        results.push_back(object->shared_from_this());
    return results;
}

bool ManagedObjectContext::save(std::shared_ptr<ns::Error>* error) {
    // Dropped even when there is nothing to save, which also releases the objects it held.
    prefetched_ = Prefetched();
    auto store = this->store();
    if (!hasChanges()) {
        if (store)
            store->endReading();
        return true;
    }
    if (!store)
        return StoreError::fail(error, StoreError::Save, "There is no store to save to.");
    // The changes point at the values inside the objects, so neither the lists nor the values may
    // change until saveChanges returns.
    std::vector<PersistentStore::Change> inserts, updates, deletes;
    inserts.reserve(inserted_.size());
    for (const auto& object : inserted_)
        inserts.push_back({object->entity_.get(), 0, &object->values_});
    for (const auto& object : updated_)
        updates.push_back(
            {object->entity_.get(), object->primaryKey_, &object->values_, object->changedAttributes_});
    for (const auto& object : deleted_)
        deletes.push_back({object->entity_.get(), object->primaryKey_, nullptr});
    std::vector<int64_t> keys;
    // No object has been touched yet, so returning here leaves lists, marks and index as they were
    // and the save can be repeated.
    if (!store->saveChanges(inserts, updates, deletes, &keys, error))
        return false;

    // keys[i] must belong to the i-th insert, so the store has to give one key per insert in the
    // same order. Registering the object under its key makes later fetches of the row return it
    // rather than a copy.
    for (size_t i = 0; i < inserted_.size(); ++i) {
        auto& object = inserted_[i];
        object->primaryKey_ = keys[i];
        object->inserted_ = false;
        object->changedAttributes_ = 0;
        registered_[RowKey{object->entity_->index(), object->primaryKey_}] = object;
    }
    for (const auto& object : updated_) {
        object->updated_ = false;
        object->changedAttributes_ = 0;
    }
    // The registry entry is erased before the primary key is set to 0, because its key is built
    // from it. Afterwards the object has neither row nor context.
    for (const auto& object : deleted_) {
        registered_.erase(RowKey{object->entity_->index(), object->primaryKey_});
        object->deleted_ = false;
        object->primaryKey_ = 0;
        object->context_.reset();
    }
    inserted_.clear();
    updated_.clear();
    deleted_.clear();
    // The index goes together with the lists: its raw pointers would otherwise outlive the owners
    // that kept them valid.
    pendingIndex_.clear();
    // Saved inserts enter the registry without passing through objectForRow, so its size is
    // checked here as well.
    if (registered_.size() >= sweepAt_)
        sweepRegisteredObjects();
    return true;
}

} // namespace cd
