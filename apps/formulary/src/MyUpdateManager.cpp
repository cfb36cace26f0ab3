/*
 * Gives access to the last-update dates, one for the constants, one for the areas and three for
 * the products. Each getter and its saver are thin wrappers that name the same key, and the
 * reading and writing is done by getDate and saveDateWithDate. The object is reached through one
 * shared instance.
 */
#include "MyUpdateManager.h"

#include "foundation/SharedInstance.h"

std::shared_ptr<MyUpdateManager> MyUpdateManager::instance() {
    // The lambda is the factory handed to the shared holder, which supplies the instance.
    return ns::SharedInstance<MyUpdateManager>::shared().get(
        [] { return std::shared_ptr<MyUpdateManager>(new MyUpdateManager()); });
}

void MyUpdateManager::resetInstance() {
    // Only the holder lets go: a caller that kept the pointer from instance() still has the
    // earlier object.
    ns::SharedInstance<MyUpdateManager>::shared().reset();
}

MyUpdateManager::MyUpdateManager() {
    initialize();
}

std::optional<ns::Date> MyUpdateManager::getLastUpdate_Constants() {
    // The key must stay identical to the saver's, or a saved date would not be found again.
    return getDate("KEY_LAST_UPDATE_CONSTANTS");
}

void MyUpdateManager::saveLastUpdate_Constants(const std::optional<ns::Date>& date) {
    saveDateWithDate("KEY_LAST_UPDATE_CONSTANTS", date);
}

std::optional<ns::Date> MyUpdateManager::getLastUpdate_Area() {
    return getDate("KEY_LAST_UPDATE_AREA");
}

void MyUpdateManager::saveLastUpdate_Area(const std::optional<ns::Date>& date) {
    saveDateWithDate("KEY_LAST_UPDATE_AREA", date);
}

std::optional<ns::Date> MyUpdateManager::getLastUpdate_Product_01() {
    return getDate("KEY_LAST_UPDATE_PRODUCT_01");
}

void MyUpdateManager::saveLastUpdate_Product_01(const std::optional<ns::Date>& date) {
    saveDateWithDate("KEY_LAST_UPDATE_PRODUCT_01", date);
}

std::optional<ns::Date> MyUpdateManager::getLastUpdate_Product_02() {
    return getDate("KEY_LAST_UPDATE_PRODUCT_02");
}

void MyUpdateManager::saveLastUpdate_Product_02(const std::optional<ns::Date>& date) {
    saveDateWithDate("KEY_LAST_UPDATE_PRODUCT_02", date);
}

std::optional<ns::Date> MyUpdateManager::getLastUpdate_Product_03() {
    return getDate("KEY_LAST_UPDATE_PRODUCT_03");
}

void MyUpdateManager::saveLastUpdate_Product_03(const std::optional<ns::Date>& date) {
    saveDateWithDate("KEY_LAST_UPDATE_PRODUCT_03", date);
}
