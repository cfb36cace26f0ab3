#pragma once

#include "ui/Geometry.h"

#include <string>

namespace ui {

class SearchBar;

// Told about a search bar's editing; every operation is optional.
class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;
    virtual bool searchBarShouldBeginEditing(SearchBar&) { return true; }
    virtual void searchBarTextDidBeginEditing(SearchBar&) {}
    virtual void searchBarTextDidEndEditing(SearchBar&) {}
    virtual bool searchBarShouldChangeTextInRangeReplacementText(SearchBar&, Range, const std::string&) {
        return true;
    }
    // After each change a person makes to the text, with the new text.
    virtual void searchBarTextDidChange(SearchBar&, const std::string&) {}
    virtual void searchBarSearchButtonClicked(SearchBar&) {}
    virtual void searchBarCancelButtonClicked(SearchBar&) {}
};

} // namespace ui
