#include "MyDataManager.h"

#include "MyCoreDataManager.h"
#include "MyMedicine.h"

std::shared_ptr<MyDataManager> MyDataManager::instance() {
    static const std::shared_ptr<MyDataManager> shared(new MyDataManager());
    return shared;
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
