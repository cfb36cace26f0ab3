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

void ProductSearch::setProducts(Products all) {
    all_ = std::move(all);
    foldedNames_.clear();
    foldedDetails_.clear();
    foldedNames_.reserve(all_.size());
    foldedDetails_.reserve(all_.size());
    // An absent name or details never matches.
    auto folded = [](const std::optional<std::string>& text) {
        return text ? std::optional<std::string>(ns::caseFoldedForSearch(*text)) : std::nullopt;
    };
    for (const auto& product : all_) {
        foldedNames_.push_back(folded(product->name()));
        foldedDetails_.push_back(folded(product->nameDetails()));
    }
    lastQuery_.reset();
    lastResult_.clear();
}

ProductSearch::Products ProductSearch::productsMatching(const std::string& query) {
    if (MyUtils::isStringEmptyOrNull(query))
        return all_;
    std::string folded = ns::caseFoldedForSearch(query);
    auto matches = [&](uint32_t i) {
        return (foldedNames_[i] && foldedNames_[i]->find(folded) != std::string::npos) ||
               (foldedDetails_[i] && foldedDetails_[i]->find(folded) != std::string::npos);
    };
    std::vector<uint32_t> result;
    if (lastQuery_ && folded.find(*lastQuery_) != std::string::npos) {
        // Whatever holds this query holds the previous one.
        for (uint32_t i : lastResult_)
            if (matches(i))
                result.push_back(i);
    } else {
        for (uint32_t i = 0; i < uint32_t(all_.size()); ++i)
            if (matches(i))
                result.push_back(i);
    }
    lastQuery_ = std::move(folded);
    lastResult_ = std::move(result);
    Products kept;
    kept.reserve(lastResult_.size());
    for (uint32_t i : lastResult_)
        kept.push_back(all_[i]);
    return kept;
}
