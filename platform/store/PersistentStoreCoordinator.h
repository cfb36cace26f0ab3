#pragma once

#include "foundation/Error.h"
#include "foundation/Value.h"

#include <memory>
#include <string>
#include <vector>

namespace cd {

class ManagedObjectModel;
class PersistentStore;

// Store type of SQLite files, the only type there is.
inline constexpr const char* SQLiteStoreType = "SQLite";
// Options of addPersistentStore...: both set to YES migrate an older store
// file to the current model (lightweight migration).
inline constexpr const char* MigratePersistentStoresAutomaticallyOption =
    "NSMigratePersistentStoresAutomaticallyOption";
inline constexpr const char* InferMappingModelAutomaticallyOption = "NSInferMappingModelAutomaticallyOption";

// Joins a data model with the store file that holds its records.
class PersistentStoreCoordinator {
public:
    explicit PersistentStoreCoordinator(std::shared_ptr<ManagedObjectModel> model);
    ~PersistentStoreCoordinator();

    std::shared_ptr<ManagedObjectModel> managedObjectModel() const { return model_; }

    // Opens the store of that type at the file URL ("file:///…", or a plain
    // path) and adds it; no configuration name is supported (pass ""). Answers
    // the store, or null with *error set (unknown type, no model, a second
    // store, a file that cannot be opened, is damaged or cannot be migrated).
    std::shared_ptr<PersistentStore> addPersistentStoreWithTypeConfigurationURLOptionsError(
        const std::string& storeType, const std::string& configuration, const std::string& storeURL,
        const ns::Dictionary& options, std::shared_ptr<ns::Error>* error);

    const std::vector<std::shared_ptr<PersistentStore>>& persistentStores() const { return stores_; }

private:
    std::shared_ptr<ManagedObjectModel> model_;
    std::vector<std::shared_ptr<PersistentStore>> stores_;
};

} // namespace cd
