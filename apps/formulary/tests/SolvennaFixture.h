#pragma once
// A fresh Solvenna home per test (store and user defaults in a temporary
// folder), the application's bundle, helpers that put records in the store,
// and the screens driven through the automation runner (ScreenDriver).

#include "MyArea.h"
#include "MyConstants.h"
#include "MyCoreDataManager.h"
#include "MyNetworkManager.h"
#include "MyProduct.h"
#include "ScreenDriver.h"
#include "TestHome.h"
#include "reader/ThumbQueue.h"

#include "foundation/Bundle.h"
#include "foundation/Data.h"
#include "ui/MailComposeViewController.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using Products = std::vector<std::shared_ptr<MyProduct>>;

// The names of the products, in order ("?" for none).
inline std::vector<std::string> namesOf(const Products& list) {
    std::vector<std::string> names;
    for (const auto& p : list)
        names.push_back(p->name().value_or("?"));
    return names;
}

inline ns::Data bytesOf(const std::string& text) {
    return ns::Data(std::vector<uint8_t>(text.begin(), text.end()));
}

inline ns::Data fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytesOf(text);
}

class SolvennaFixture : public ::testing::Test {
protected:
    // The store lives in the test's home; layouts and texts come from the assembled bundle.
    SolvennaFixture() { ns::Bundle::setMainBundlePath(SOLVENNA_BUNDLE_DIR); }
    void TearDown() override {
        ui::MailComposeViewController::setAvailability(std::nullopt);
        // The reader's background renders end before the home they write into goes.
        reader::ThumbQueue::sharedInstance().cancelAllOperations();
        reader::ThumbQueue::sharedInstance().waitUntilAllOperationsAreFinished();
    }

    std::shared_ptr<MyProduct> addProduct(const std::string& id, const std::optional<std::string>& name,
                                          const std::optional<std::string>& category = std::string("ONC"),
                                          const std::optional<std::string>& details = std::nullopt,
                                          const std::string& status = "ENABLED") {
        auto p =
            std::static_pointer_cast<MyProduct>(MyCoreDataManager::instance()->createEntity("MyProduct"));
        p->setEntityID(id);
        p->setName(name);
        p->setCategory(category);
        p->setNameDetails(details);
        p->setStatus(status);
        return p;
    }
    std::shared_ptr<MyArea> addArea(const std::string& id, const std::optional<std::string>& code,
                                    const std::optional<std::string>& name,
                                    const std::optional<std::string>& listino = std::nullopt) {
        auto a = std::static_pointer_cast<MyArea>(MyCoreDataManager::instance()->createEntity("MyArea"));
        a->setEntityID(id);
        a->setCode(code);
        a->setName(name);
        a->setListinoUrl(listino);
        return a;
    }
    std::shared_ptr<MyConstants> addConstant(const std::string& key, const std::optional<std::string>& text) {
        auto c =
            std::static_pointer_cast<MyConstants>(MyCoreDataManager::instance()->createEntity("MyConstants"));
        c->setEntityID("const-" + key);
        c->setKey(key);
        c->setValueString(text);
        c->setStatus(std::string("ENABLED"));
        return c;
    }

    TestHome testHome;
};

class SolvennaScreenFixture : public SolvennaFixture, protected ScreenDriver {
protected:
    void SetUp() override { installHeldAdapter(); }
};
