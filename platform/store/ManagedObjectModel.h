#pragma once

#include "store/EntityDescription.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cd {

// The data model: the entities a store holds. Read from data model files
// (JSON, see docs/data-model.md); every file named "*.datamodel.json" at the
// top of the main bundle is part of the application's model.
class ManagedObjectModel {
public:
    // Extension of data model files in a bundle.
    static constexpr std::string_view fileExtension = ".datamodel.json";

    explicit ManagedObjectModel(std::vector<std::shared_ptr<EntityDescription>> entities);

    // Every data model file of the main bundle merged into one model; null
    // (with a log line saying why) when a file cannot be read or two files
    // define the same entity.
    static std::shared_ptr<ManagedObjectModel> mergedModelFromBundles();
    // One model file; null with *error set when it cannot be read.
    static std::shared_ptr<ManagedObjectModel> modelWithContentsOfFile(const std::string& path,
                                                                       std::string* error = nullptr);
    // A model from the text of a model file; null with *error set when it is
    // not a valid model.
    static std::shared_ptr<ManagedObjectModel> modelWithJSON(std::string_view json,
                                                             std::string* error = nullptr);
    // The entities of all models in one; null with *error set when an entity
    // name is defined twice.
    static std::shared_ptr<ManagedObjectModel>
    modelByMergingModels(const std::vector<std::shared_ptr<ManagedObjectModel>>& models,
                         std::string* error = nullptr);

    // The model in the model file format (stored with a store to migrate it later).
    std::string JSONRepresentation() const;

    const std::vector<std::shared_ptr<EntityDescription>>& entities() const { return entities_; }
    std::shared_ptr<EntityDescription> entityNamed(const std::string& name) const;

    // Objects of the named entity are made as T (a ManagedObject subclass).
    // Nothing when the model has no such entity.
    template <class T> void setManagedObjectClassForEntityName(const std::string& name) {
        if (auto entity = entityNamed(name))
            entity->setObjectFactory([] { return std::make_shared<T>(); });
    }

private:
    std::vector<std::shared_ptr<EntityDescription>> entities_;
    std::unordered_map<std::string, std::shared_ptr<EntityDescription>> byName_;
};

} // namespace cd
