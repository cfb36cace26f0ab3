/*
 * Walks the list in place, comparing each slice between separators with the typed text.
 */
#include "PasswordList.h"

#include <string_view>

bool PasswordList::accepts(const std::optional<std::string>& acceptedList, const std::string& typed) {
    if (typed.empty() || !acceptedList)
        return false;
    std::string_view rest = *acceptedList;
    while (true) {
        // With "ab;cd" and "cd", end is 2 and "ab" differs; three characters are dropped, then
        // "cd" matches with end at npos.
        size_t end = rest.find(';');
        if (rest.substr(0, end) == typed)
            return true;
        if (end == std::string_view::npos)
            return false;
        rest.remove_prefix(end + 1);
    }
}
