/*
 * Opens the record store in layers and runs the record operations on it. The context asks for the
 * coordinator, which asks for the model; each is made on the first call and kept in a field.
 * Fetches, inserts and deletes work on that one context, so they see each other's pending changes,
 * and save() writes these out together.
 */
#include "MyCoreDataManager.h"

#include "foundation/SharedInstance.h"

#include "MyApplication.h"

#include "foundation/FileManager.h"
#include "foundation/Log.h"
#include "store/EntityDescription.h"
#include "store/FetchRequest.h"
#include "store/ManagedObjectContext.h"
#include "store/ManagedObjectModel.h"
#include "store/PersistentStoreCoordinator.h"
#include "store/Predicate.h"
#include "store/UndoManager.h"

#include <algorithm>

// The constructor is private, so the maker uses new here instead of std::make_shared.
std::shared_ptr<MyCoreDataManager> MyCoreDataManager::instance() {
    return ns::SharedInstance<MyCoreDataManager>::shared().get(
        [] { return std::shared_ptr<MyCoreDataManager>(new MyCoreDataManager()); });
}

// Whoever still holds the old pointer keeps the old manager and its context.
void MyCoreDataManager::resetInstance() {
    ns::SharedInstance<MyCoreDataManager>::shared().reset();
}

void MyCoreDataManager::save() {
    auto context = managedObjectContext();
    if (!context)
        return;
    // The error may still be null after a failure, hence the empty text as a fallback when
    // logging.
    std::shared_ptr<ns::Error> error;
    if (!context->save(&error))
        ns::Log("Save error: %@", error ? error->localizedDescription() : std::string());
}

std::optional<cd::ObjectArray> MyCoreDataManager::fetchAllEntitiesOfType(const std::string& type) {
    cd::FetchRequest request;
    auto context = managedObjectContext();
    auto entity = cd::EntityDescription::entityForNameInManagedObjectContext(type, context);
    // Nothing means that the query could not be run; an entity without records gives an empty
    // array instead.
    if (!entity)
        return std::nullopt;
    request.setEntity(entity);
    std::shared_ptr<ns::Error> error;
    auto result = context->executeFetchRequestError(request, &error);
    if (!result)
        ns::Log("Fetch error: %@", error ? error->localizedDescription() : std::string());
    return result;
}

std::optional<cd::ObjectArray>
MyCoreDataManager::fetchEntitiesOfTypeWithPredicate(const std::string& type,
                                                    const std::shared_ptr<cd::Predicate>& predicate) {
    cd::FetchRequest request;
    // A record that was created but not yet saved is found too. fetchOrCreateEntityWithIDWithType
    // relies on this: a second call with the same identifier of a known entity returns the first
    // record instead of making another.
    request.setIncludesPendingChanges(true);
    auto context = managedObjectContext();
    auto entity = cd::EntityDescription::entityForNameInManagedObjectContext(type, context);
    if (!entity)
        return std::nullopt;
    request.setEntity(entity);
    if (predicate)
        request.setPredicate(predicate);
    std::shared_ptr<ns::Error> error;
    auto result = context->executeFetchRequestError(request, &error);
    if (!result && error)
        ns::Log("Fetch error: %@", error->localizedDescription());
    return result;
}

std::shared_ptr<cd::ManagedObject>
MyCoreDataManager::fetchEntityWithIDWithType(const std::optional<std::string>& entityID,
                                             const std::string& type) {
    // The format is read once; the table sync asks once per record.
    static const auto format = cd::Predicate::predicateWithFormat("entityID == %@", ns::Value());
    // An absent identifier does not end the lookup; it is compared as an empty ns::Value.
    auto predicate = format->predicateWithArgument(entityID ? ns::Value(*entityID) : ns::Value());
    auto result = fetchEntitiesOfTypeWithPredicate(type, predicate);
    // A failed fetch and a search without a match look the same to the caller: null.
    if (!result || result->empty())
        return nullptr;
    // The request has no sort order, so which record comes first among several with the same
    // identifier is not defined.
    return result->front();
}

void MyCoreDataManager::prefetchEntitiesWithIDsWithType(const std::vector<std::string>& entityIDs,
                                                        const std::string& type) {
    auto context = managedObjectContext();
    auto entity = cd::EntityDescription::entityForNameInManagedObjectContext(type, context);
    if (!entity || entityIDs.empty())
        return;
    context->prefetchObjectsWithTextsForKey(entity, "entityID", entityIDs, nullptr);
}

std::shared_ptr<cd::ManagedObject>
MyCoreDataManager::fetchOrCreateEntityWithIDWithType(const std::optional<std::string>& entityID,
                                                     const std::string& type) {
    if (auto found = fetchEntityWithIDWithType(entityID, type))
        return found;
    auto entity = createEntity(type);
    // For a name that is not in the model the new record is null; the setter ignores it and null
    // is returned.
    setEntityWithIDWithType(entity, entityID, type);
    return entity;
}

void MyCoreDataManager::setEntityWithIDWithType(const std::shared_ptr<cd::ManagedObject>& entity,
                                                const std::optional<std::string>& entityID,
                                                const std::string& type) {
    if (!entity || !entityID)
        return;
    const auto& known = MyApplication::knownEntityNames();
    // The identifier is written only for entity names the application lists, so a new entity has
    // to be added to that list before its records can be found by identifier.
    if (std::find(known.begin(), known.end(), type) == known.end())
        return;
    entity->setValueForKey(*entityID, "entityID");
}

std::shared_ptr<cd::ManagedObject> MyCoreDataManager::createEntity(const std::string& type) {
    return cd::EntityDescription::insertNewObjectForEntityForNameInManagedObjectContext(
        type, managedObjectContext());
}

void MyCoreDataManager::deleteEntity(const std::shared_ptr<cd::ManagedObject>& entity) {
    if (!entity)
        return;
    if (auto context = managedObjectContext())
        context->deleteObject(entity);
}

bool MyCoreDataManager::hasStore() {
    auto coordinator = persistentStoreCoordinator();
    // The coordinator stays in its field even when the file could not be added, so its list of
    // stores, not its presence, shows whether the file is open.
    return coordinator && !coordinator->persistentStores().empty();
}

std::shared_ptr<cd::ManagedObjectContext> MyCoreDataManager::managedObjectContext() {
    if (_managedObjectContext)
        return _managedObjectContext;
    auto coordinator = persistentStoreCoordinator();
    if (coordinator) {
        _managedObjectContext = std::make_shared<cd::ManagedObjectContext>();
        _managedObjectContext->setPersistentStoreCoordinator(coordinator);
        _managedObjectContext->setUndoManager(std::make_shared<cd::UndoManager>());
    }
    return _managedObjectContext;
}

std::shared_ptr<cd::ManagedObjectModel> MyCoreDataManager::managedObjectModel() {
    if (_managedObjectModel)
        return _managedObjectModel;
    // A missing model is not remembered: the next call looks for it again.
    _managedObjectModel = cd::ManagedObjectModel::mergedModelFromBundles();
    if (_managedObjectModel) {
        // The record classes of the model's entities.
        MyApplication::registerRecordClasses(*_managedObjectModel);
    }
    return _managedObjectModel;
}

std::shared_ptr<cd::PersistentStoreCoordinator> MyCoreDataManager::persistentStoreCoordinator() {
    if (_persistentStoreCoordinator)
        return _persistentStoreCoordinator;
    std::string storePath = applicationDocumentsDirectory() + "/MyDatabase.sqlite";
    std::shared_ptr<ns::Error> error;
    // The field is set before the file is added, and later calls return it at once. A failed
    // opening is therefore logged here once and not tried again by this manager.
    _persistentStoreCoordinator = std::make_shared<cd::PersistentStoreCoordinator>(managedObjectModel());
    // As in Core Data, these two options let a file written with an earlier data model be
    // converted on opening, with the mapping worked out from the two models. Without them a
    // changed model would not open the existing file.
    ns::Dictionary options{{cd::MigratePersistentStoresAutomaticallyOption, ns::Value(true)},
                           {cd::InferMappingModelAutomaticallyOption, ns::Value(true)}};
    if (!_persistentStoreCoordinator->addPersistentStoreWithTypeConfigurationURLOptionsError(
            cd::SQLiteStoreType, "", storePath, options, &error))
        ns::Log("Error setting up database: %@", error ? error->localizedDescription() : std::string());
    return _persistentStoreCoordinator;
}

std::string MyCoreDataManager::applicationDocumentsDirectory() {
    auto paths = ns::SearchPathForDirectoriesInDomains(ns::DocumentDirectory, ns::UserDomainMask, true);
    // Takes the last path found; the check keeps back() from being called on an empty list.
    return paths.empty() ? std::string() : paths.back();
}
