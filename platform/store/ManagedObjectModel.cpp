/*
 * Builds data models from JSON text and writes them back as JSON. Loading a file and loading the
 * bundle both end in modelWithJSON, which checks the text and makes the entities; merging then
 * copies the entities of several models into one. A model numbers its entities by position when it
 * is constructed, and PersistentStore uses these numbers to find its SQL for an entity. A failure
 * gives a null model and a text in *error, except that mergedModelFromBundles logs the text
 * instead.
 */
#include "store/ManagedObjectModel.h"

#include "foundation/Bundle.h"
#include "foundation/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace cd {

namespace {

// Entity and attribute names become table and column names: letters, digits
// and underscores, not starting with a digit, and not the store's own "Z_" names.
bool isValidName(const std::string& name) {
    // The empty test comes first because name[0] is read after it. The casts to unsigned char
    // matter: isdigit and isalnum are undefined for negative values, which a plain char can hold
    // for bytes of UTF-8 text.
    if (name.empty() || name.size() > 128 || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    // rfind from position 0 can match only at the start, so "Z_PK" is refused while "AZ_1" passes.
    if (name.rfind("Z_", 0) == 0)
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

void setError(std::string* error, std::string text) {
    if (error)
        *error = std::move(text);
}

// Only the name and the attributes go into the copy. Its index is set by the model that takes it,
// so the entities of the source model keep theirs.
std::shared_ptr<EntityDescription> copyEntity(const EntityDescription& entity) {
    return std::make_shared<EntityDescription>(entity.name(), entity.attributes());
}

} // namespace

// Entities must not be null, and an entity should belong to one model only: its position is
// written into it here, and a second model would overwrite it. If the list holds a name twice,
// entityNamed finds the first one, as emplace does not replace.
ManagedObjectModel::ManagedObjectModel(std::vector<std::shared_ptr<EntityDescription>> entities)
    : entities_(std::move(entities)) {
    for (size_t i = 0; i < entities_.size(); ++i) {
        entities_[i]->index_ = i;
        byName_.emplace(entities_[i]->name(), entities_[i]);
    }
}

std::shared_ptr<EntityDescription> ManagedObjectModel::entityNamed(const std::string& name) const {
    auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
}

std::shared_ptr<ManagedObjectModel> ManagedObjectModel::modelWithJSON(std::string_view text,
                                                                      std::string* error) {
    // With exceptions turned off, malformed text gives a discarded value instead of a throw.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        setError(error, "not a JSON object");
        return nullptr;
    }
    auto entitiesJSON = json.find("entities");
    if (entitiesJSON == json.end() || !entitiesJSON->is_array()) {
        setError(error, "no \"entities\" array");
        return nullptr;
    }
    std::vector<std::shared_ptr<EntityDescription>> entities;
    std::set<std::string> entityNames;
    for (const auto& entityJSON : *entitiesJSON) {
        // The type of "name" has to be checked before its conversion to std::string below, which
        // throws for a value that is not a string.
        if (!entityJSON.is_object() || !entityJSON.contains("name") || !entityJSON["name"].is_string()) {
            setError(error, "an entity without a name");
            return nullptr;
        }
        std::string name = entityJSON["name"];
        // An invalid name ends the test before it reaches the set; insert reports false for a name
        // seen before in this text.
        if (!isValidName(name) || !entityNames.insert(name).second) {
            setError(error, "invalid or repeated entity name \"" + name + "\"");
            return nullptr;
        }
        std::vector<AttributeDescription> attributes;
        std::set<std::string> attributeNames;
        auto attributesJSON = entityJSON.find("attributes");
        // Attributes are optional: without the key the entity has none, and its table holds
        // nothing but the primary key.
        if (attributesJSON != entityJSON.end()) {
            if (!attributesJSON->is_array()) {
                setError(error, "entity \"" + name + "\": \"attributes\" is not an array");
                return nullptr;
            }
            for (const auto& attributeJSON : *attributesJSON) {
                if (!attributeJSON.is_object() || !attributeJSON.contains("name") ||
                    !attributeJSON["name"].is_string() || !attributeJSON.contains("type") ||
                    !attributeJSON["type"].is_string()) {
                    setError(error, "entity \"" + name + "\": an attribute without name or type");
                    return nullptr;
                }
                std::string attributeName = attributeJSON["name"];
                std::string typeName = attributeJSON["type"];
                auto type = AttributeDescription::typeNamed(typeName);
                if (!isValidName(attributeName) || !attributeNames.insert(attributeName).second) {
                    setError(error, "entity \"" + name + "\": invalid or repeated attribute name \"" +
                                        attributeName + "\"");
                    return nullptr;
                }
                if (!type) {
                    setError(error, "entity \"" + name + "\": attribute \"" + attributeName +
                                        "\" has unknown type \"" + typeName + "\"");
                    return nullptr;
                }
                // A missing or non-boolean "indexed" counts as false and is no error.
                bool indexed = false;
                if (auto flag = attributeJSON.find("indexed");
                    flag != attributeJSON.end() && flag->is_boolean())
                    indexed = flag->get<bool>();
                attributes.emplace_back(attributeName, *type, indexed);
            }
        }
        entities.push_back(std::make_shared<EntityDescription>(name, std::move(attributes)));
    }
    return std::make_shared<ManagedObjectModel>(std::move(entities));
}

std::shared_ptr<ManagedObjectModel> ManagedObjectModel::modelWithContentsOfFile(const std::string& path,
                                                                                std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        setError(error, "cannot be read");
        return nullptr;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return modelWithJSON(text.str(), error);
}

std::shared_ptr<ManagedObjectModel>
ManagedObjectModel::modelByMergingModels(const std::vector<std::shared_ptr<ManagedObjectModel>>& models,
                                         std::string* error) {
    std::vector<std::shared_ptr<EntityDescription>> entities;
    std::set<std::string> names;
    for (const auto& model : models) {
        // Null models are skipped; if nothing is left, the result is a model without entities, not
        // null.
        if (!model)
            continue;
        for (const auto& entity : model->entities()) {
            if (!names.insert(entity->name()).second) {
                setError(error, "entity \"" + entity->name() + "\" is defined twice");
                return nullptr;
            }
            entities.push_back(copyEntity(*entity));
        }
    }
    return std::make_shared<ManagedObjectModel>(std::move(entities));
}

std::shared_ptr<ManagedObjectModel> ManagedObjectModel::mergedModelFromBundles() {
    namespace fs = std::filesystem;
    std::string folder = ns::Bundle::mainBundle().resourcePath();
    std::vector<std::string> paths;
    std::error_code ec;
    // The error_code forms keep a missing or unreadable folder from throwing: the loop ends, and
    // with no paths found the merged model has no entities, which openSQLiteStore refuses.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.size() > fileExtension.size() && name.ends_with(fileExtension) && it->is_regular_file(ec))
            paths.push_back(it->path().string());
    }
    std::sort(paths.begin(), paths.end()); // the same model whatever the folder's listing order
    std::vector<std::shared_ptr<ManagedObjectModel>> models;
    for (const auto& path : paths) {
        std::string error;
        auto model = modelWithContentsOfFile(path, &error);
        if (!model) {
            ns::Log("Data model %@ could not be read: %@", path, error);
            return nullptr;
        }
        models.push_back(model);
    }
    std::string error;
    auto merged = modelByMergingModels(models, &error);
    if (!merged)
        ns::Log("Data models could not be merged: %@", error);
    return merged;
}

// Entities and attributes are written in model order, and nlohmann::json sorts the keys of an
// object, so equal models give equal text. PersistentStore relies on this to see whether the model
// stored in a file is still the current one.
std::string ManagedObjectModel::JSONRepresentation() const {
    nlohmann::json entities = nlohmann::json::array();
    for (const auto& entity : entities_) {
        nlohmann::json attributes = nlohmann::json::array();
        for (const auto& attribute : entity->attributes()) {
            nlohmann::json a = {
                {"name", attribute.name()},
                {"type", std::string(AttributeDescription::typeName(attribute.attributeType()))}};
            // Written only when true, since modelWithJSON takes a missing flag as false.
            if (attribute.isIndexed())
                a["indexed"] = true;
            attributes.push_back(std::move(a));
        }
        entities.push_back({{"name", entity->name()}, {"attributes", std::move(attributes)}});
    }
    return nlohmann::json{{"entities", std::move(entities)}}.dump();
}

} // namespace cd
