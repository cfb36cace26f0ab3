#pragma once

#include "MyDataManagerBase.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class MyArea;
class MyProduct;

// Solvenna's queries: the shared ones and those of its products and
// therapeutic areas (there are no medicine queries).
class MyDataManager : public MyDataManagerBase {
public:
    static std::shared_ptr<MyDataManager> instance();
    // For tests: the next instance() makes a fresh one, as in a new process.
    static void resetInstance();

    // The enabled products by name (plain character order, absent names first).
    std::optional<std::vector<std::shared_ptr<MyProduct>>> allProducts();
    std::shared_ptr<MyProduct> getProduct(const std::string& entityID);
    // Every area by name; areas carry no status.
    std::optional<std::vector<std::shared_ptr<MyArea>>> allArea();
    std::shared_ptr<MyArea> getArea(const std::string& entityID);
    // The first area whose code equals the code exactly (letter case counts).
    std::shared_ptr<MyArea> getAreaByCode(const std::string& code);

private:
    MyDataManager();
};
