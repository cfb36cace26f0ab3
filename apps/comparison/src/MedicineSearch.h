#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class MyMedicine;

// The picker's search: which medicines a search text shows.
class MedicineSearch {
public:
    // The text to filter by for what the search bar holds: the text itself
    // from 2 UTF-16 code units on; empty for no text, 0 or 1 code unit.
    static std::string filterTextForSearchText(const std::optional<std::string>& searchText);
    // The medicines of `all`, in their order, whose name contains the text
    // regardless of letter case (accents count; the description is not
    // searched). An empty text, or "null" in any letter case, shows them all.
    static std::vector<std::shared_ptr<MyMedicine>>
    medicinesMatching(const std::vector<std::shared_ptr<MyMedicine>>& all, const std::string& text);
};
