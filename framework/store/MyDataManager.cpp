/*
 * Adds the medicine queries to the shared ones: the base class fetches and filters through
 * MyCoreDataManager, and this class chooses the entity, the record class and the order.
 */
#include "MyDataManager.h"

#include "foundation/SharedInstance.h"

#include "MyCoreDataManager.h"
#include "MyMedicine.h"

std::shared_ptr<MyDataManager> MyDataManager::instance() {
    return ns::SharedInstance<MyDataManager>::shared().get(
        [] { return std::shared_ptr<MyDataManager>(new MyDataManager()); });
}

void MyDataManager::resetInstance() {
    ns::SharedInstance<MyDataManager>::shared().reset();
}

MyDataManager::MyDataManager() {
    initialize();
}

std::optional<std::vector<std::shared_ptr<MyMedicine>>> MyDataManager::allMedicine() {
    auto medicines = enabledRecords<MyMedicine>("MyMedicine");
    // A failed fetch passes through unsorted, so the caller still gets nothing rather than an
    // empty list.
    sortByName(medicines);
    return medicines;
}

// Status is not checked, so a medicine that allMedicine leaves out can still be found here.
std::shared_ptr<MyMedicine> MyDataManager::getMedicine(const std::string& entityID) {
    return std::dynamic_pointer_cast<MyMedicine>(
        MyCoreDataManager::instance()->fetchEntityWithIDWithType(entityID, "MyMedicine"));
}
