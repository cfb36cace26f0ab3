#include "MyNetworkAdapterBackendLess.h"

#include "MyArea.h"
#include "MyCoreDataManager.h"
#include "MyProduct.h"
#include "MyUpdateManager.h"
#include "MyUtils.h"

namespace {

ns::Value stringOf(const ns::Dictionary& record, const char* key) {
    return MyUtils::getJsonStringWithKey(record, key).value_or(ns::Value());
}

ns::Value dateOf(const ns::Dictionary& record, const char* key) {
    return MyUtils::getJsonDateWithKey(record, key).value_or(ns::Value());
}

// Whether the stored attribute already holds the incoming value.
bool same(const cd::ManagedObject& object, const std::string& attribute, const ns::Value& incoming) {
    return object.valueForKey(attribute) == incoming;
}

} // namespace

MyNetworkAdapterBackendLess::MyNetworkAdapterBackendLess() { initialize(); }

void MyNetworkAdapterBackendLess::synchBaseDataWithCompletion(Completion completion) {
    synchAll_Start(std::move(completion));
}

void MyNetworkAdapterBackendLess::synchAll_Start(Completion completion) {
    auto self = this->self<MyNetworkAdapterBackendLess>();
    synchAllConstantsWithCompletion(continuation(completion, [self, completion] { self->synchAll_00(completion); }));
}

void MyNetworkAdapterBackendLess::synchAll_00(Completion completion) {
    auto self = this->self<MyNetworkAdapterBackendLess>();
    synchAllArea_WithCompletion(continuation(completion, [self, completion] { self->synchAll_01(completion); }));
}

void MyNetworkAdapterBackendLess::synchAll_01(Completion completion) {
    auto self = this->self<MyNetworkAdapterBackendLess>();
    synchAllProduct_01_WithCompletion(continuation(completion, [self, completion] { self->synchAll_02(completion); }));
}

void MyNetworkAdapterBackendLess::synchAll_02(Completion completion) {
    auto self = this->self<MyNetworkAdapterBackendLess>();
    synchAllProduct_02_WithCompletion(continuation(completion, [self, completion] { self->synchAll_03(completion); }));
}

void MyNetworkAdapterBackendLess::synchAll_03(Completion completion) {
    synchAllProduct_03_WithCompletion(continuation(completion, [done = chainEnd(completion)] { done(nullptr); }));
}

std::shared_ptr<const MyBackendTableSync::Step> MyNetworkAdapterBackendLess::areaStep() {
    auto self = this->self<MyNetworkAdapterBackendLess>();
    auto updates = MyUpdateManager::instance();
    return tableStep(
        "BK_AREA", [updates] { return updates->getLastUpdate_Area(); },
        [updates](const std::optional<ns::Date>& date) { updates->saveLastUpdate_Area(date); },
        [self](const ns::Dictionary& record) {
            return std::shared_ptr<cd::ManagedObject>(self->saveOnCoreDataAreaWithCommit(record, false));
        },
        "AREA");
}

std::shared_ptr<const MyBackendTableSync::Step> MyNetworkAdapterBackendLess::productStep(int number) {
    auto self = this->self<MyNetworkAdapterBackendLess>();
    auto writer = [self](const ns::Dictionary& record) {
        return std::shared_ptr<cd::ManagedObject>(self->saveOnCoreDataProductWithCommit(record, false));
    };
    auto updates = MyUpdateManager::instance();
    switch (number) {
    case 1:
        return tableStep(
            "BK_PRODUCT_01", [updates] { return updates->getLastUpdate_Product_01(); },
            [updates](const std::optional<ns::Date>& date) { updates->saveLastUpdate_Product_01(date); }, writer,
            "PRODUCT_01");
    case 2:
        return tableStep(
            "BK_PRODUCT_02", [updates] { return updates->getLastUpdate_Product_02(); },
            [updates](const std::optional<ns::Date>& date) { updates->saveLastUpdate_Product_02(date); }, writer,
            "PRODUCT_02");
    default:
        return tableStep(
            "BK_PRODUCT_03", [updates] { return updates->getLastUpdate_Product_03(); },
            [updates](const std::optional<ns::Date>& date) { updates->saveLastUpdate_Product_03(date); }, writer,
            "PRODUCT_03");
    }
}

void MyNetworkAdapterBackendLess::synchAllArea_WithCompletion(Completion completion) {
    MyBackendTableSync::synchTableWithCompletion(areaStep(), std::move(completion));
}

void MyNetworkAdapterBackendLess::synchAllAreaWithCompletion_pagingWithQueryOnTableWithLastDate(
    Completion completion, const std::shared_ptr<backend::QueryBuilder>& query,
    const std::shared_ptr<backend::Table>& table, const std::optional<ns::Date>& lastDate) {
    MyBackendTableSync::requestPageWithQueryOnTableWithLastDate(areaStep(), std::move(completion), query, table,
                                                                lastDate);
}

void MyNetworkAdapterBackendLess::synchAllProduct_01_WithCompletion(Completion completion) {
    MyBackendTableSync::synchTableWithCompletion(productStep(1), std::move(completion));
}

void MyNetworkAdapterBackendLess::synchAllProduct_01_WithCompletion_pagingWithQueryOnTableWithLastDate(
    Completion completion, const std::shared_ptr<backend::QueryBuilder>& query,
    const std::shared_ptr<backend::Table>& table, const std::optional<ns::Date>& lastDate) {
    MyBackendTableSync::requestPageWithQueryOnTableWithLastDate(productStep(1), std::move(completion), query, table,
                                                                lastDate);
}

void MyNetworkAdapterBackendLess::synchAllProduct_02_WithCompletion(Completion completion) {
    MyBackendTableSync::synchTableWithCompletion(productStep(2), std::move(completion));
}

void MyNetworkAdapterBackendLess::synchAllProduct_02_WithCompletion_pagingWithQueryOnTableWithLastDate(
    Completion completion, const std::shared_ptr<backend::QueryBuilder>& query,
    const std::shared_ptr<backend::Table>& table, const std::optional<ns::Date>& lastDate) {
    MyBackendTableSync::requestPageWithQueryOnTableWithLastDate(productStep(2), std::move(completion), query, table,
                                                                lastDate);
}

void MyNetworkAdapterBackendLess::synchAllProduct_03_WithCompletion(Completion completion) {
    MyBackendTableSync::synchTableWithCompletion(productStep(3), std::move(completion));
}

void MyNetworkAdapterBackendLess::synchAllProduct_03_WithCompletion_pagingWithQueryOnTableWithLastDate(
    Completion completion, const std::shared_ptr<backend::QueryBuilder>& query,
    const std::shared_ptr<backend::Table>& table, const std::optional<ns::Date>& lastDate) {
    MyBackendTableSync::requestPageWithQueryOnTableWithLastDate(productStep(3), std::move(completion), query, table,
                                                                lastDate);
}

std::shared_ptr<MyArea> MyNetworkAdapterBackendLess::saveOnCoreDataAreaWithCommit(const ns::Dictionary& record,
                                                                                 bool commit) {
    ns::Value updated = dateOf(record, "updated");
    ns::Value created = dateOf(record, "created");
    ns::Value name = stringOf(record, "Name");
    ns::Value code = stringOf(record, "Code");
    ns::Value listino = stringOf(record, "Listino");

    auto area = std::dynamic_pointer_cast<MyArea>(MyBackendTableSync::fetchOrCreateRecordOfType(record, "MyArea"));
    if (!area) {
        return nullptr;
    }
    bool unchanged = same(*area, "updated", updated) && same(*area, "created", created);
    bool keepListino = unchanged && same(*area, "listinoUrl", listino);
    MyBackendTableSync::setValueOfRecord(*area, name, "name");
    MyBackendTableSync::setValueOfRecord(*area, code, "code");
    MyBackendTableSync::setValueOfRecord(*area, listino, "listinoUrl");
    if (!keepListino)
        area->setListinoData(std::nullopt);
    MyBackendTableSync::setValueOfRecord(*area, created, "created");
    MyBackendTableSync::setValueOfRecord(*area, updated, "updated");
    if (commit) {
        MyCoreDataManager::instance()->save();
    }
    return area;
}

std::shared_ptr<MyProduct> MyNetworkAdapterBackendLess::saveOnCoreDataProductWithCommit(const ns::Dictionary& record,
                                                                                       bool commit) {
    ns::Value updated = dateOf(record, "updated");
    ns::Value created = dateOf(record, "created");
    ns::Value category = stringOf(record, "Category");
    ns::Value name = stringOf(record, "Name");
    ns::Value nameDetails = stringOf(record, "NameDetails");
    ns::Value rcp = stringOf(record, "Rcp");
    ns::Value description = stringOf(record, "Description");
    ns::Value image = stringOf(record, "Image");
    ns::Value status = stringOf(record, "Status");

    auto product =
        std::dynamic_pointer_cast<MyProduct>(MyBackendTableSync::fetchOrCreateRecordOfType(record, "MyProduct"));
    if (!product) {
        return nullptr;
    }
    // The category is part of both addresses (its folder).
    bool unchanged = same(*product, "updated", updated) && same(*product, "created", created) &&
                     same(*product, "category", category);
    bool keepImage = unchanged && same(*product, "imageUrl", image);
    bool keepRcp = unchanged && same(*product, "rcpUrl", rcp);
    MyBackendTableSync::setValueOfRecord(*product, category, "category");
    MyBackendTableSync::setValueOfRecord(*product, name, "name");
    MyBackendTableSync::setValueOfRecord(*product, nameDetails, "nameDetails");
    MyBackendTableSync::setValueOfRecord(*product, rcp, "rcpUrl");
    MyBackendTableSync::setValueOfRecord(*product, description, "desc");
    MyBackendTableSync::setValueOfRecord(*product, image, "imageUrl");
    MyBackendTableSync::setValueOfRecord(*product, status, "status");
    if (!keepImage)
        product->setImageData(std::nullopt);
    if (!keepRcp)
        product->setRcpData(std::nullopt);
    MyBackendTableSync::setValueOfRecord(*product, created, "created");
    MyBackendTableSync::setValueOfRecord(*product, updated, "updated");
    if (commit) {
        MyCoreDataManager::instance()->save();
    }
    return product;
}
