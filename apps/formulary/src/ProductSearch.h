#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MyProduct;

// The product lists' search rule, shared by the product search and the
// area product list.
class ProductSearch {
public:
    using Products = std::vector<std::shared_ptr<MyProduct>>;

    // The query for what the search field holds: the text itself from 2
    // UTF-16 code units on; empty for no text, 0 or 1 code unit.
    static std::string queryForSearchText(const std::optional<std::string>& searchText);
    // The products of `all`, in their order, whose name or details contain
    // the query regardless of letter case (accents count). An empty query, or
    // "null" in any letter case, keeps them all.
    static Products productsMatching(const Products& all, const std::string& query);
    // The products of `all`, in their order, whose category equals the code exactly.
    static Products productsOfCategory(const Products& all, const std::string& code);

    // A list searched keystroke after keystroke, with the same results as
    // the rule above: the folded forms of its names and details are made
    // once, with the list, and a query whose folded form holds the previous
    // one's (the text grew) looks only through the previous result.
    void setProducts(Products all);
    const Products& products() const { return all_; }
    Products productsMatching(const std::string& query);

private:
    // Where a product's folded name and details lie in folded_; an absent
    // text has no place and never matches.
    struct Place {
        uint32_t start = 0, length = 0;
        bool present = false;
    };
    bool holds(const Place& place, std::string_view part) const;

    Products all_;
    std::string folded_;
    std::vector<Place> names_, details_;
    std::optional<std::string> lastQuery_; // folded; none before a search
    std::vector<uint32_t> lastResult_;     // indices into all_
};
