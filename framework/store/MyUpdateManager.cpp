#include "MyUpdateManager.h"

#include "foundation/SharedInstance.h"

std::shared_ptr<MyUpdateManager> MyUpdateManager::instance() {
    return ns::SharedInstance<MyUpdateManager>::shared().get(
        [] { return std::shared_ptr<MyUpdateManager>(new MyUpdateManager()); });
}

void MyUpdateManager::resetInstance() {
    ns::SharedInstance<MyUpdateManager>::shared().reset();
}

MyUpdateManager::MyUpdateManager() {
    initialize();
}

std::optional<ns::Date> MyUpdateManager::getLastUpdate_Constants() {
    return getDate("KEY_LAST_UPDATE_CONSTANTS");
}

void MyUpdateManager::saveLastUpdate_Constants(const std::optional<ns::Date>& date) {
    saveDateWithDate("KEY_LAST_UPDATE_CONSTANTS", date);
}

std::optional<ns::Date> MyUpdateManager::getLastUpdate_Medicine_01() {
    return getDate("KEY_LAST_UPDATE_MEDICINE_01");
}

void MyUpdateManager::saveLastUpdate_Medicine_01(const std::optional<ns::Date>& date) {
    saveDateWithDate("KEY_LAST_UPDATE_MEDICINE_01", date);
}

std::optional<ns::Date> MyUpdateManager::getLastUpdate_Medicine_02() {
    return getDate("KEY_LAST_UPDATE_MEDICINE_02");
}

void MyUpdateManager::saveLastUpdate_Medicine_02(const std::optional<ns::Date>& date) {
    saveDateWithDate("KEY_LAST_UPDATE_MEDICINE_02", date);
}

std::optional<ns::Date> MyUpdateManager::getLastUpdate_Medicine_03() {
    return getDate("KEY_LAST_UPDATE_MEDICINE_03");
}

void MyUpdateManager::saveLastUpdate_Medicine_03(const std::optional<ns::Date>& date) {
    saveDateWithDate("KEY_LAST_UPDATE_MEDICINE_03", date);
}
