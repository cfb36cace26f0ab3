/*
 * Filters product lists by text or category. The static functions work on the list they are given
 * and keep nothing. The member search prepares folded texts in setProducts and then remembers its
 * last query and result, so each call depends on the one before.
 */
#include "ProductSearch.h"

#include "MyProduct.h"
#include "MyUtils.h"

#include "foundation/StringSearch.h"
#include "ui/Utf16.h"

std::string ProductSearch::queryForSearchText(const std::optional<std::string>& searchText) {
    // Units are counted, not letters: "a" gives no query, while one emoji stored as a surrogate
    // pair counts as 2 and passes.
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
    folded_.clear();
    names_.assign(all_.size(), Place{});
    details_.assign(all_.size(), Place{});
    auto fold = [this](const std::optional<std::string>& text, Place& place) {
        if (!text)
            return;
        // Offsets are kept instead of pointers, because folded_ may move in memory as it grows.
        place.start = uint32_t(folded_.size());
        ns::appendCaseFoldedForSearch(folded_, *text);
        place.length = uint32_t(folded_.size() - place.start);
        place.present = true;
    };
    for (size_t i = 0; i < all_.size(); ++i) {
        fold(all_[i]->name(), names_[i]);
        fold(all_[i]->nameDetails(), details_[i]);
    }
    // The remembered result holds indices into the previous list, which would point at other
    // products now.
    lastQuery_.reset();
    lastResult_.clear();
}

bool ProductSearch::holds(const Place& place, std::string_view part) const {
    // The search stays inside one text. With "abc" at 0 and "de" at 3 in folded_, "cd" matches
    // neither.
    return place.present &&
           std::string_view(folded_).substr(place.start, place.length).find(part) != std::string_view::npos;
}

ProductSearch::Products ProductSearch::productsMatching(const std::string& query) {
    // Returns without touching the remembered search, which stays valid for the next query.
    if (MyUtils::isStringEmptyOrNull(query))
        return all_;
    std::string folded = ns::caseFoldedForSearch(query);
    auto matches = [&](uint32_t i) { return holds(names_[i], folded) || holds(details_[i], folded); };
    std::vector<uint32_t> result;
    // After "as", the query "asp" tests only the previous hits. Going back from "asp" to "as"
    // takes the full scan, as the shorter text can match more.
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
    // Query and result are replaced together; the indices stay ascending, so the products keep the
    // list's order.
    lastQuery_ = std::move(folded);
    lastResult_ = std::move(result);
    Products kept;
    kept.reserve(lastResult_.size());
    for (uint32_t i : lastResult_)
        kept.push_back(all_[i]);
    return kept;
}
