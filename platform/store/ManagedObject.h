#pragma once

#include "foundation/Data.h"
#include "foundation/Date.h"
#include "foundation/Value.h"
#include "store/AttributeDescription.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cd {

class EntityDescription;
class ManagedObjectContext;

// One stored record: an object of an entity whose attributes are read and
// written by name. Values are ns::Value, null when absent; the typed readers
// answer nothing when the value is absent. Record classes derive from it and
// offer accessors under the attribute names. A context answers one object per
// stored row, so the same record fetched twice is the same object.
class ManagedObject : public std::enable_shared_from_this<ManagedObject> {
public:
    ManagedObject();
    virtual ~ManagedObject();
    ManagedObject(const ManagedObject&) = delete;
    ManagedObject& operator=(const ManagedObject&) = delete;

    std::shared_ptr<EntityDescription> entity() const { return entity_; }
    // The context the object is inserted in or fetched from; null once it is
    // deleted and saved.
    std::shared_ptr<ManagedObjectContext> managedObjectContext() const { return context_.lock(); }

    // The attribute's value; null when absent or when the entity has no such attribute.
    ns::Value valueForKey(std::string_view key) const;
    // Sets the attribute (see AttributeDescription::storableValue for the
    // kinds each attribute takes; a value it cannot take makes it absent).
    // Nothing for a name the entity does not have.
    void setValueForKey(ns::Value value, std::string_view key);
    // True when the attribute has a value (one that is not null).
    bool hasValueForKey(std::string_view key) const;

    std::optional<std::string> stringValueForKey(std::string_view key) const;
    std::optional<ns::Date> dateValueForKey(std::string_view key) const;
    std::optional<int64_t> integerValueForKey(std::string_view key) const;
    std::optional<double> doubleValueForKey(std::string_view key) const;
    std::optional<bool> boolValueForKey(std::string_view key) const;
    std::optional<ns::Data> dataValueForKey(std::string_view key) const;
    template <class T> void setOptionalValueForKey(std::optional<T> value, std::string_view key) {
        setValueForKey(value ? ns::Value(std::move(*value)) : ns::Value(), key);
    }

    // Pending state in the context: inserted, changed or deleted since the last save.
    bool isInserted() const { return inserted_; }
    bool isUpdated() const { return updated_; }
    bool isDeleted() const { return deleted_; }
    bool hasChanges() const { return inserted_ || updated_ || deleted_; }

private:
    friend class EntityDescription;
    friend class ManagedObjectContext;

    void setEntity(std::shared_ptr<EntityDescription> entity);
    const ns::Value* value(std::string_view key) const;
    // Whether the attribute's stored value has not been read yet.
    bool isUnread(size_t index) const { return index < 64 && (unreadAttributes_ >> index & 1); }
    // A number attribute's value read as the given number kind.
    std::optional<ns::Value> numberValue(std::string_view key, AttributeType type) const;

    std::shared_ptr<EntityDescription> entity_;
    std::weak_ptr<ManagedObjectContext> context_;
    std::vector<ns::Value> values_; // by attribute position
    int64_t primaryKey_ = 0;        // row in the store; 0 until saved
    uint64_t pendingOrder_ = 0;     // when it became pending, for a stable result order
    // The attributes set to another value since the last save, a bit per
    // position (every bit from the 64th attribute on): a save writes only those.
    uint64_t changedAttributes_ = 0;
    // The attributes whose stored value is not read yet, a bit per position:
    // the objects a prefetch makes know only the text they were found by
    // until an attribute of theirs is read (see ManagedObjectContext). An
    // attribute set before it is read is written without a comparison.
    uint64_t unreadAttributes_ = 0;
    bool inserted_ = false;
    bool updated_ = false;
    bool deleted_ = false;
};

using ObjectArray = std::vector<std::shared_ptr<ManagedObject>>;

} // namespace cd
