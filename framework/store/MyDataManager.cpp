#include "MyDataManager.h"

#include "foundation/SharedInstance.h"

#include "MyCoreDataManager.h"
#include "MyMedicine.h"

namespace {

ns::SharedInstance<MyDataManager>& sharedMyDataManager() {
    static ns::SharedInstance<MyDataManager> shared;
    return shared;
}

} // namespace

std::shared_ptr<MyDataManager> MyDataManager::instance() {
    return sharedMyDataManager().get([] { return std::shared_ptr<MyDataManager>(new MyDataManager()); });
}

void MyDataManager::resetInstance() {
    sharedMyDataManager().reset();
}

MyDataManager::MyDataManager() {
    initialize();
}

std::optional<std::vector<std::shared_ptr<MyMedicine>>> MyDataManager::allMedicine() {
    auto medicines = enabledRecords<MyMedicine>("MyMedicine");
    sortByName(medicines);
    return medicines;
}

std::shared_ptr<MyMedicine> MyDataManager::getMedicine(const std::string& entityID) {
    return std::dynamic_pointer_cast<MyMedicine>(
        MyCoreDataManager::instance()->fetchEntityWithIDWithType(entityID, "MyMedicine"));
}
