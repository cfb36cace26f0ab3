#pragma once

#include <string>
#include <string_view>

namespace ns {

// Letter case of texts, as the platform's text class handles it.
// Whether the UTF-8 text contains the part, compared as the platform's
// case-insensitive search does: letter case is ignored through full Unicode
// case folding ("è" finds "È", "ss" finds "ß"), accents still count ("vel"
// does not find "Vèlotrin"). Both texts are taken in their composed form.
// An empty part is found nowhere.
bool stringContainsStringCaseInsensitive(std::string_view text, std::string_view part);

// The text in upper case by the full Unicode rules ("più" gives "PIÙ").
std::string uppercaseString(std::string_view text);

} // namespace ns
