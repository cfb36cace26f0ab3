#pragma once

#include "foundation/Date.h"

#include <memory>
#include <optional>
#include <string>

// The date up to which the store holds each synchronised table, kept in a
// local MyConstants row per table (key only, date in valueDate). A table
// never synchronised starts from 3 February 2000 12:00:00 UTC. Every read and
// write saves the store (and with it every pending change).
class MyUpdateManager {
public:
    static std::shared_ptr<MyUpdateManager> instance();
    void initialize();

    std::optional<ns::Date> getLastUpdate_Constants();
    void saveLastUpdate_Constants(const std::optional<ns::Date>& date);
    std::optional<ns::Date> getLastUpdate_Medicine_01();
    void saveLastUpdate_Medicine_01(const std::optional<ns::Date>& date);
    std::optional<ns::Date> getLastUpdate_Medicine_02();
    void saveLastUpdate_Medicine_02(const std::optional<ns::Date>& date);
    std::optional<ns::Date> getLastUpdate_Medicine_03();
    void saveLastUpdate_Medicine_03(const std::optional<ns::Date>& date);

    // The row's date, creating the row with the default date when missing.
    std::optional<ns::Date> getDate(const std::string& key);
    // Sets the row's date, creating the row first when missing.
    void saveDateWithDate(const std::string& key, const std::optional<ns::Date>& date);
    ns::Date getDefaultDate();

private:
    MyUpdateManager();
};
