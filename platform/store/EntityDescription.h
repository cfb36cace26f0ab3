#pragma once

#include "store/AttributeDescription.h"
#include "store/TextMap.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cd {

class ManagedObject;
class ManagedObjectContext;

// A named kind of stored record with its ordered attributes. Part of one
// ManagedObjectModel; not changed once the model is in use, except for the
// class its objects are made of (set while the model is being prepared).
class EntityDescription : public std::enable_shared_from_this<EntityDescription> {
public:
    using ObjectFactory = std::function<std::shared_ptr<ManagedObject>()>;

    EntityDescription(std::string name, std::vector<AttributeDescription> attributes);

    const std::string& name() const { return name_; }
    const std::vector<AttributeDescription>& attributes() const { return attributes_; }
    // Position of the attribute in attributes(), or nothing for an unknown name.
    std::optional<size_t> indexOfAttribute(std::string_view name) const;
    const AttributeDescription* attributeNamed(std::string_view name) const;

    // The entity of that name in the context's model; null when the context
    // is null, has no coordinator, or the model has no such entity.
    static std::shared_ptr<EntityDescription>
    entityForNameInManagedObjectContext(const std::string& name,
                                        const std::shared_ptr<ManagedObjectContext>& context);
    // A new object of that entity inserted into the context (unsaved, every
    // attribute absent); null when entityForNameInManagedObjectContext is.
    static std::shared_ptr<ManagedObject> insertNewObjectForEntityForNameInManagedObjectContext(
        const std::string& name, const std::shared_ptr<ManagedObjectContext>& context);

    // Objects of this entity are made by the factory (a subclass of
    // ManagedObject); plain ManagedObjects when none is set.
    void setObjectFactory(ObjectFactory factory) { factory_ = std::move(factory); }
    std::shared_ptr<ManagedObject> makeObject() const;

    // Position of the entity in its model (set by the model).
    size_t index() const { return index_; }

private:
    friend class ManagedObjectModel;

    std::string name_;
    std::vector<AttributeDescription> attributes_;
    // Looked in only by entities of many attributes (see indexOfAttribute).
    TextMap<size_t> attributeIndex_;
    ObjectFactory factory_;
    size_t index_ = 0;
};

} // namespace cd
