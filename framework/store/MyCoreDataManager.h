#pragma once

#include "store/ManagedObject.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cd {
class ManagedObjectContext;
class ManagedObjectModel;
class PersistentStoreCoordinator;
class Predicate;
} // namespace cd

// The application's one local store of records: the file "MyDatabase.sqlite"
// in the documents folder, one context, operations by entity name and by the
// backend identifier entityID. The store opens on first use, not when the
// manager is made. Failures are log lines only. Main thread only.
class MyCoreDataManager {
public:
    static std::shared_ptr<MyCoreDataManager> instance();
    // For tests: the next instance() makes a fresh one, as in a new process.
    static void resetInstance();

    // Saves every pending change; logs "Save error: %@" on failure (the
    // changes then stay pending).
    void save();
    // Every record of the entity; nothing when the name is not in the model
    // or the fetch failed (logged "Fetch error: %@").
    std::optional<cd::ObjectArray> fetchAllEntitiesOfType(const std::string& type);
    // The records of the entity matching the predicate (all for null),
    // unsaved changes included; nothing as for fetchAllEntitiesOfType.
    std::optional<cd::ObjectArray>
    fetchEntitiesOfTypeWithPredicate(const std::string& type,
                                     const std::shared_ptr<cd::Predicate>& predicate);
    // The first record of the entity whose entityID equals the identifier.
    std::shared_ptr<cd::ManagedObject> fetchEntityWithIDWithType(const std::optional<std::string>& entityID,
                                                                 const std::string& type);
    // Reads the records of the entity with these identifiers in one go, so
    // that fetching each of them by identifier, until the next save, finds it
    // in memory (the table sync does so for a page before writing it).
    // Nothing for a name not in the model; a failed read is left to those
    // fetches.
    void prefetchEntitiesWithIDsWithType(const std::vector<std::string>& entityIDs, const std::string& type);
    // That record, or a new one given the identifier (for the known entities).
    std::shared_ptr<cd::ManagedObject>
    fetchOrCreateEntityWithIDWithType(const std::optional<std::string>& entityID, const std::string& type);
    // Sets entityID when record and identifier are present and the entity is
    // one of the known names; otherwise nothing.
    void setEntityWithIDWithType(const std::shared_ptr<cd::ManagedObject>& entity,
                                 const std::optional<std::string>& entityID, const std::string& type);
    // A new unsaved record of the entity (null for a name not in the model).
    std::shared_ptr<cd::ManagedObject> createEntity(const std::string& type);
    // Marks the record deleted (removed at the next save); null does nothing.
    void deleteEntity(const std::shared_ptr<cd::ManagedObject>& entity);

    // Whether the store file is open (opening it on first use): false when
    // the data model is missing or the file cannot be opened (logged).
    bool hasStore();

    std::shared_ptr<cd::ManagedObjectContext> managedObjectContext();
    std::shared_ptr<cd::ManagedObjectModel> managedObjectModel();
    std::shared_ptr<cd::PersistentStoreCoordinator> persistentStoreCoordinator();
    std::string applicationDocumentsDirectory();

private:
    MyCoreDataManager() = default;

    std::shared_ptr<cd::ManagedObjectContext> _managedObjectContext;
    std::shared_ptr<cd::ManagedObjectModel> _managedObjectModel;
    std::shared_ptr<cd::PersistentStoreCoordinator> _persistentStoreCoordinator;
};
