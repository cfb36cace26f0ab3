/*
 * Gathers the products' categories into a list without repeats, then sorts it.
 */
#include "AreaCodes.h"

#include "MyProduct.h"

#include <algorithm>

std::vector<std::string>
AreaCodes::distinctSortedCodes(const std::vector<std::shared_ptr<MyProduct>>& products) {
    std::vector<std::string> codes;
    for (const auto& product : products) {
        // A product without a category has no area to list.
        auto category = product->category();
        if (!category)
            continue;
        // For categories B, A, B the third is already found, leaving B, A to be sorted.
        if (std::find(codes.begin(), codes.end(), *category) == codes.end())
            codes.push_back(*category);
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}
