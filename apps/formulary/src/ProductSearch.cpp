#include "ProductSearch.h"

#include "MyProduct.h"
#include "MyUtils.h"

#include "foundation/StringSearch.h"
#include "ui/Utf16.h"

std::string ProductSearch::queryForSearchText(const std::optional<std::string>& searchText) {
    if (!searchText || ui::utf16Length(*searchText) < 2)
        return std::string();
    return *searchText;
}

ProductSearch::Products ProductSearch::productsMatching(const Products& all, const std::string& query) {
    if (MyUtils::isStringEmptyOrNull(query))
        return all;
    Products kept;
    for (const auto& product : all) {
        auto name = product->name(), details = product->nameDetails();
        if ((name && ns::stringContainsStringCaseInsensitive(*name, query)) ||
            (details && ns::stringContainsStringCaseInsensitive(*details, query)))
            kept.push_back(product);
    }
    return kept;
}

ProductSearch::Products ProductSearch::productsOfCategory(const Products& all, const std::string& code) {
    Products kept;
    for (const auto& product : all)
        if (product->category() && *product->category() == code)
            kept.push_back(product);
    return kept;
}
