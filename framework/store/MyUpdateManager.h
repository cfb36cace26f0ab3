#pragma once

#include "MyUpdateManagerBase.h"

#include <memory>
#include <optional>
#include <string>

// Miradune's last-update dates: one row per synchronised table.
class MyUpdateManager : public MyUpdateManagerBase {
public:
    static std::shared_ptr<MyUpdateManager> instance();
    // For tests: the next instance() makes a fresh one, as in a new process.
    static void resetInstance();

    std::optional<ns::Date> getLastUpdate_Constants();
    void saveLastUpdate_Constants(const std::optional<ns::Date>& date);
    std::optional<ns::Date> getLastUpdate_Medicine_01();
    void saveLastUpdate_Medicine_01(const std::optional<ns::Date>& date);
    std::optional<ns::Date> getLastUpdate_Medicine_02();
    void saveLastUpdate_Medicine_02(const std::optional<ns::Date>& date);
    std::optional<ns::Date> getLastUpdate_Medicine_03();
    void saveLastUpdate_Medicine_03(const std::optional<ns::Date>& date);

private:
    MyUpdateManager();
};
