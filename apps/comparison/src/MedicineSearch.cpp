/*
 * Turns what the search bar holds into a filter text and applies that text to a list of medicines.
 */
#include "MedicineSearch.h"

#include "MyMedicine.h"
#include "MyUtils.h"
#include "foundation/StringSearch.h"
#include "ui/Utf16.h"

std::string MedicineSearch::filterTextForSearchText(const std::optional<std::string>& searchText) {
    // The text "a" gives the empty filter and "as" passes unchanged.
    if (searchText && ui::utf16Length(*searchText) >= 2)
        return *searchText;
    return "";
}

std::vector<std::shared_ptr<MyMedicine>>
MedicineSearch::medicinesMatching(const std::vector<std::shared_ptr<MyMedicine>>& all,
                                  const std::string& text) {
    if (MyUtils::isStringEmptyOrNull(text))
        return all;
    std::vector<std::shared_ptr<MyMedicine>> shown;
    for (const auto& medicine : all) {
        auto name = medicine->name();
        // A medicine without a name drops out under a filter, yet appears when the list is
        // unfiltered.
        if (name && ns::stringContainsStringCaseInsensitive(*name, text))
            shown.push_back(medicine);
    }
    return shown;
}
