/*
 * Answers queries on the products and therapeutic areas held in the local store. The store hands
 * back general records, which are narrowed here to MyProduct or MyArea; lists are then sorted by
 * name, and single lookups give null when no record of the wanted class comes back. Callers share
 * one instance, reached through instance().
 */
#include "MyDataManager.h"

#include "foundation/SharedInstance.h"

#include "MyArea.h"
#include "MyCoreDataManager.h"
#include "MyProduct.h"

std::shared_ptr<MyDataManager> MyDataManager::instance() {
    // The private constructor is out of reach of std::make_shared, hence the plain new inside this
    // factory.
    return ns::SharedInstance<MyDataManager>::shared().get(
        [] { return std::shared_ptr<MyDataManager>(new MyDataManager()); });
}

void MyDataManager::resetInstance() {
    ns::SharedInstance<MyDataManager>::shared().reset();
}

MyDataManager::MyDataManager() {
    initialize();
}

std::optional<std::vector<std::shared_ptr<MyProduct>>> MyDataManager::allProducts() {
    auto products = enabledRecords<MyProduct>("MyProduct");
    sortByName(products);
    return products;
}

std::shared_ptr<MyProduct> MyDataManager::getProduct(const std::string& entityID) {
    return std::dynamic_pointer_cast<MyProduct>(
        MyCoreDataManager::instance()->fetchEntityWithIDWithType(entityID, "MyProduct"));
}

std::optional<std::vector<std::shared_ptr<MyArea>>> MyDataManager::allArea() {
    auto areas = recordsOf<MyArea>(MyCoreDataManager::instance()->fetchAllEntitiesOfType("MyArea"));
    sortByName(areas);
    return areas;
}

std::shared_ptr<MyArea> MyDataManager::getArea(const std::string& entityID) {
    return std::dynamic_pointer_cast<MyArea>(
        MyCoreDataManager::instance()->fetchEntityWithIDWithType(entityID, "MyArea"));
}

std::shared_ptr<MyArea> MyDataManager::getAreaByCode(const std::string& code) {
    auto areas = recordsOf<MyArea>(objectsWithText("MyArea", "code", code));
    // front() on an empty vector is undefined, so an absent list and an empty one both end here as
    // null.
    if (!areas || areas->empty())
        return nullptr;
    return areas->front();
}
