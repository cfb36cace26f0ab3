#pragma once

#include <string_view>

namespace ns {

// Whether the UTF-8 text contains the part, compared as the platform's
// case-insensitive search does: letter case is ignored through full Unicode
// case folding ("è" finds "È", "ss" finds "ß"), accents still count ("vel"
// does not find "Vèlotrin"). Both texts are taken in their composed form.
// An empty part is found nowhere.
bool stringContainsStringCaseInsensitive(std::string_view text, std::string_view part);

} // namespace ns
