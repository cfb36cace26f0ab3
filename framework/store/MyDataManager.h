#pragma once

#include "MyDataManagerBase.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class MyMedicine;

// Miradune's queries: the shared ones and those of its medicines.
class MyDataManager : public MyDataManagerBase {
public:
    static std::shared_ptr<MyDataManager> instance();
    // For tests: the next instance() makes a fresh one, as in a new process.
    static void resetInstance();

    // The enabled medicines by name (plain character order, absent names first).
    std::optional<std::vector<std::shared_ptr<MyMedicine>>> allMedicine();
    std::shared_ptr<MyMedicine> getMedicine(const std::string& entityID);

private:
    MyDataManager();
};
