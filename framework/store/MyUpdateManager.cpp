#include "MyUpdateManager.h"

#include "MyConstants.h"
#include "MyCoreDataManager.h"
#include "MyDataManager.h"

#include "foundation/Calendar.h"
#include "foundation/TimeZone.h"

namespace {

// The table's row, made with the default date when there is none.
std::shared_ptr<MyConstants> rowForKey(const std::string& key, const ns::Date& defaultDate) {
    auto row = MyDataManager::instance()->getConstants(key);
    if (!row) {
        row = std::dynamic_pointer_cast<MyConstants>(MyCoreDataManager::instance()->createEntity("MyConstants"));
        if (row) {
            row->setKey(key);
            row->setValueDate(defaultDate);
        }
    }
    return row;
}

} // namespace

std::shared_ptr<MyUpdateManager> MyUpdateManager::instance() {
    static const std::shared_ptr<MyUpdateManager> shared(new MyUpdateManager());
    return shared;
}

MyUpdateManager::MyUpdateManager() { initialize(); }

void MyUpdateManager::initialize() {}

std::optional<ns::Date> MyUpdateManager::getLastUpdate_Constants() { return getDate("KEY_LAST_UPDATE_CONSTANTS"); }

void MyUpdateManager::saveLastUpdate_Constants(const std::optional<ns::Date>& date) {
    saveDateWithDate("KEY_LAST_UPDATE_CONSTANTS", date);
}

std::optional<ns::Date> MyUpdateManager::getLastUpdate_Medicine_01() { return getDate("KEY_LAST_UPDATE_MEDICINE_01"); }

void MyUpdateManager::saveLastUpdate_Medicine_01(const std::optional<ns::Date>& date) {
    saveDateWithDate("KEY_LAST_UPDATE_MEDICINE_01", date);
}

std::optional<ns::Date> MyUpdateManager::getLastUpdate_Medicine_02() { return getDate("KEY_LAST_UPDATE_MEDICINE_02"); }

void MyUpdateManager::saveLastUpdate_Medicine_02(const std::optional<ns::Date>& date) {
    saveDateWithDate("KEY_LAST_UPDATE_MEDICINE_02", date);
}

std::optional<ns::Date> MyUpdateManager::getLastUpdate_Medicine_03() { return getDate("KEY_LAST_UPDATE_MEDICINE_03"); }

void MyUpdateManager::saveLastUpdate_Medicine_03(const std::optional<ns::Date>& date) {
    saveDateWithDate("KEY_LAST_UPDATE_MEDICINE_03", date);
}

std::optional<ns::Date> MyUpdateManager::getDate(const std::string& key) {
    auto row = rowForKey(key, getDefaultDate());
    MyCoreDataManager::instance()->save();
    return row ? row->valueDate() : std::nullopt;
}

void MyUpdateManager::saveDateWithDate(const std::string& key, const std::optional<ns::Date>& date) {
    if (auto row = rowForKey(key, getDefaultDate()))
        row->setValueDate(date);
    MyCoreDataManager::instance()->save();
}

ns::Date MyUpdateManager::getDefaultDate() {
    // 2000-02-03 12:00:00 in UTC on the Gregorian calendar: the components'
    // time zone decides, so the date is the same in every local time zone.
    ns::DateComponents components;
    components.year = 2000;
    components.month = 2;
    components.day = 3;
    components.hour = 12;
    components.minute = 0;
    components.second = 0;
    components.timeZone = ns::TimeZone::timeZoneWithAbbreviation("UTC");
    return ns::Calendar().dateFromComponents(components).value_or(ns::Date::dateWithTimeIntervalSince1970(949579200));
}
