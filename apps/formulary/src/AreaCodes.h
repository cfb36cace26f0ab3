#pragma once

#include <memory>
#include <string>
#include <vector>

class MyProduct;

// The area chooser's list of codes: each distinct category of the products
// once (letter case counts), sorted by plain character order.
class AreaCodes {
public:
    static std::vector<std::string>
    distinctSortedCodes(const std::vector<std::shared_ptr<MyProduct>>& products);
};
