/*
 * Gives each test a store and settings of its own by pointing the process-wide sandbox at a new
 * temporary folder, which is removed after the test. The helpers create records through the shared
 * MyCoreDataManager, so SetUp must have run before them. They do not save: a test that needs saved
 * records calls save itself. A derived fixture that overrides SetUp has to call this one first.
 */
#pragma once
// A fresh Miradune home per test (store and user defaults in a temporary
// folder), the application's bundle, and helpers that put records in the store.

#include "MyConstants.h"
#include "MyCoreDataManager.h"
#include "MyMedicine.h"
#include "foundation/Bundle.h"
#include "foundation/Sandbox.h"
#include "foundation/UserDefaults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

using Medicines = std::vector<std::shared_ptr<MyMedicine>>;

// The names of the medicines, in order ("?" for none).
inline std::vector<std::string> namesOf(const Medicines& list) {
    std::vector<std::string> names;
    for (const auto& m : list)
        names.push_back(m->name().value_or("?"));
    return names;
}

class MiraduneFixture : public ::testing::Test {
protected:
    // mkdtemp writes the real folder name over the X characters, so pattern is the path only after
    // the call. If it fails, the assertion returns before the sandbox is moved.
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "miradune-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        home_ = pattern;
        ns::Sandbox::setHome(home_);
        ns::Bundle::setMainBundlePath(MIRADUNE_BUNDLE_DIR);
    }
    void TearDown() override {
        // With an error code, a folder that cannot be removed does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
    }

    std::shared_ptr<MyMedicine> addMedicine(const std::string& id, const std::optional<std::string>& name,
                                            const std::optional<std::string>& owner,
                                            const std::optional<std::string>& price,
                                            const std::optional<std::string>& competitor,
                                            const std::optional<std::string>& desc = std::nullopt,
                                            const std::string& status = "ENABLED") {
        auto m =
            std::static_pointer_cast<MyMedicine>(MyCoreDataManager::instance()->createEntity("MyMedicine"));
        m->setEntityID(id);
        m->setName(name);
        m->setOwner(owner);
        m->setPrice(price);
        m->setCompetitor(competitor);
        // A medicine added without a description gets one from its id, "desc m1" for "m1", so this
        // helper cannot leave the field empty.
        m->setDesc(desc ? desc : std::optional<std::string>("desc " + id));
        m->setStatus(status);
        return m;
    }
    // The value is left unset. The caller sets it on the returned record, as a boolean or a
    // string.
    std::shared_ptr<MyConstants> addConstant(const std::string& key) {
        auto c =
            std::static_pointer_cast<MyConstants>(MyCoreDataManager::instance()->createEntity("MyConstants"));
        c->setEntityID("const-" + key);
        c->setKey(key);
        c->setStatus(std::string("ENABLED"));
        return c;
    }

    const std::string& home() const { return home_; }

private:
    std::string home_;
};
