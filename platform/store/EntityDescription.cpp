#include "store/EntityDescription.h"

#include "store/ManagedObject.h"
#include "store/ManagedObjectContext.h"
#include "store/ManagedObjectModel.h"
#include "store/PersistentStoreCoordinator.h"

namespace cd {

EntityDescription::EntityDescription(std::string name, std::vector<AttributeDescription> attributes)
    : name_(std::move(name)), attributes_(std::move(attributes)) {
    for (size_t i = 0; i < attributes_.size(); ++i)
        attributeIndex_.emplace(attributes_[i].name(), i);
}

std::optional<size_t> EntityDescription::indexOfAttribute(std::string_view name) const {
    // Records are read and set by attribute name all the time; for the dozen
    // attributes of a usual entity a scan comparing lengths first is cheaper
    // than hashing the name. The first attribute of a name wins either way.
    constexpr size_t scanned = 16;
    if (attributes_.size() <= scanned) {
        for (size_t i = 0; i < attributes_.size(); ++i)
            if (attributes_[i].name() == name)
                return i;
        return std::nullopt;
    }
    auto found = attributeIndex_.find(name);
    if (found == attributeIndex_.end())
        return std::nullopt;
    return found->second;
}

const AttributeDescription* EntityDescription::attributeNamed(std::string_view name) const {
    auto index = indexOfAttribute(name);
    return index ? &attributes_[*index] : nullptr;
}

std::shared_ptr<EntityDescription>
EntityDescription::entityForNameInManagedObjectContext(const std::string& name,
                                                       const std::shared_ptr<ManagedObjectContext>& context) {
    if (!context)
        return nullptr;
    auto coordinator = context->persistentStoreCoordinator();
    if (!coordinator || !coordinator->managedObjectModel())
        return nullptr;
    return coordinator->managedObjectModel()->entityNamed(name);
}

std::shared_ptr<ManagedObject> EntityDescription::insertNewObjectForEntityForNameInManagedObjectContext(
    const std::string& name, const std::shared_ptr<ManagedObjectContext>& context) {
    auto entity = entityForNameInManagedObjectContext(name, context);
    if (!entity)
        return nullptr;
    auto object = entity->makeObject();
    context->insertObject(object);
    return object;
}

std::shared_ptr<ManagedObject> EntityDescription::makeObject() const {
    std::shared_ptr<ManagedObject> object = factory_ ? factory_() : std::make_shared<ManagedObject>();
    object->setEntity(std::const_pointer_cast<EntityDescription>(shared_from_this()));
    return object;
}

} // namespace cd
