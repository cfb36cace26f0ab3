#pragma once

#include "foundation/Date.h"

#include <optional>
#include <string>

// The mechanics of the per-table last-update dates, shared by every native
// application's MyUpdateManager (which adds one getter and setter per table):
// one local MyConstants row per table (key only, date in valueDate); a table
// never synchronised starts from 3 February 2000 12:00:00 UTC. Every read and
// write saves the store (and with it every pending change).
class MyUpdateManagerBase {
public:
    virtual ~MyUpdateManagerBase() = default;
    void initialize();

    // The row's date, creating the row with the default date when missing.
    std::optional<ns::Date> getDate(const std::string& key);
    // Sets the row's date, creating the row first when missing.
    void saveDateWithDate(const std::string& key, const std::optional<ns::Date>& date);
    ns::Date getDefaultDate();

protected:
    MyUpdateManagerBase() = default;
};
