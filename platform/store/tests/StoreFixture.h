/*
 * Gives each store test a folder of its own, a parsed model and contexts over one store file, and
 * removes the folder afterwards. SetUp must have set storePath before openContext is called. Every
 * openContext call makes a new coordinator over that same path, so a second call in a test sees
 * what the first left on disk. A store that is refused does not fail the test there but is
 * reported through the error argument, while a failed save or an invalid model does.
 */
#pragma once

#include "store/Database.h"
#include "store/ManagedObject.h"
#include "store/ManagedObjectContext.h"
#include "store/ManagedObjectModel.h"
#include "store/PersistentStoreCoordinator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

// Saves the context; a failure fails the test, with the store's error.
inline bool save(const std::shared_ptr<cd::ManagedObjectContext>& context) {
    std::shared_ptr<ns::Error> error;
    bool ok = context->save(&error);
    EXPECT_TRUE(ok) << (error ? error->localizedDescription() : "");
    return ok;
}

// A fresh folder per test, a small model of two entities, and contexts over
// a store file in the folder.
class StoreFixture : public ::testing::Test {
protected:
    // SchemaTests compares the columns of Item with this list in this order, so a change here has
    // to be made there too.
    static constexpr const char* modelJSON = R"({"entities": [
        {"name": "Item", "attributes": [
            {"name": "entityID", "type": "string", "indexed": true},
            {"name": "name", "type": "string"},
            {"name": "count", "type": "integer"},
            {"name": "price", "type": "double"},
            {"name": "flag", "type": "boolean"},
            {"name": "when", "type": "date"},
            {"name": "blob", "type": "binary"}]},
        {"name": "Note", "attributes": [
            {"name": "entityID", "type": "string", "indexed": true},
            {"name": "text", "type": "string"}]}
    ]})";

    void SetUp() override {
        // mkdtemp writes the chosen name over the six X's, so it needs a string it may change.
        std::string pattern = (std::filesystem::temp_directory_path() / "store-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        storePath = folder + "/Test.sqlite";
    }
    void TearDown() override {
        // With an error code, a folder that cannot be removed does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    static std::shared_ptr<cd::ManagedObjectModel> model(const char* json = modelJSON) {
        std::string error;
        auto m = cd::ManagedObjectModel::modelWithJSON(json, &error);
        // Not fatal: the null model is still returned to the caller.
        EXPECT_TRUE(m) << error;
        return m;
    }

    static ns::Dictionary migrationOptions() {
        return {{cd::MigratePersistentStoresAutomaticallyOption, ns::Value(true)},
                {cd::InferMappingModelAutomaticallyOption, ns::Value(true)}};
    }

    // A context over the store file; *error is set when the store could not be added.
    std::shared_ptr<cd::ManagedObjectContext> openContext(std::shared_ptr<cd::ManagedObjectModel> m,
                                                          std::shared_ptr<ns::Error>* error = nullptr,
                                                          bool migrate = true) {
        auto coordinator = std::make_shared<cd::PersistentStoreCoordinator>(m);
        std::shared_ptr<ns::Error> addError;
        coordinator->addPersistentStoreWithTypeConfigurationURLOptionsError(
            cd::SQLiteStoreType, "", storePath, migrate ? migrationOptions() : ns::Dictionary{}, &addError);
        // Written on success as well, which clears an error left by an earlier call.
        if (error)
            *error = addError;
        auto context = std::make_shared<cd::ManagedObjectContext>();
        context->setPersistentStoreCoordinator(coordinator);
        return context;
    }
    std::shared_ptr<cd::ManagedObjectContext> openContext() { return openContext(model()); }

    std::string folder;
    std::string storePath;
};
