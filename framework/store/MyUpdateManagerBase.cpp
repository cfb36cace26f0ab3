#include "MyUpdateManagerBase.h"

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
        row = std::dynamic_pointer_cast<MyConstants>(
            MyCoreDataManager::instance()->createEntity("MyConstants"));
        if (row) {
            row->setKey(key);
            row->setValueDate(defaultDate);
        }
    }
    return row;
}

} // namespace

void MyUpdateManagerBase::initialize() {}

std::optional<ns::Date> MyUpdateManagerBase::getDate(const std::string& key) {
    auto row = rowForKey(key, getDefaultDate());
    MyCoreDataManager::instance()->save();
    return row ? row->valueDate() : std::nullopt;
}

void MyUpdateManagerBase::saveDateWithDate(const std::string& key, const std::optional<ns::Date>& date) {
    if (auto row = rowForKey(key, getDefaultDate()))
        row->setValueDate(date);
    MyCoreDataManager::instance()->save();
}

ns::Date MyUpdateManagerBase::getDefaultDate() {
    // 2000-02-03 12:00:00 in UTC on the Gregorian calendar: the components'
    // time zone decides, so the date is the same in every local time zone.
    // Worked out once: every page of a sync asks for it.
    static const ns::Date defaultDate = [] {
        ns::DateComponents components;
        components.year = 2000;
        components.month = 2;
        components.day = 3;
        components.hour = 12;
        components.minute = 0;
        components.second = 0;
        components.timeZone = ns::TimeZone::timeZoneWithAbbreviation("UTC");
        return ns::Calendar()
            .dateFromComponents(components)
            .value_or(ns::Date::dateWithTimeIntervalSince1970(949579200));
    }();
    return defaultDate;
}
