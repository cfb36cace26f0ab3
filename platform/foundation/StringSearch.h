#pragma once

#include <string>
#include <string_view>

namespace ns {

// Whether the UTF-8 text contains the part, compared as the platform's
// case-insensitive search does: letter case is ignored through full Unicode
// case folding ("è" finds "È", "ss" finds "ß"), accents still count ("vel"
// does not find "Vèlotrin"). Both texts are taken in their composed form.
// An empty part is found nowhere.
bool stringContainsStringCaseInsensitive(std::string_view text, std::string_view part);

// The text as that search compares it: composed (NFC) and case-folded, in
// UTF-8 (invalid bytes as U+FFFD). The text contains the part exactly when
// the part is not empty and its folded form is a substring of the text's,
// so a list searched again and again can keep its folded forms.
std::string caseFoldedForSearch(std::string_view text);
// The same form appended to `out`.
void appendCaseFoldedForSearch(std::string& out, std::string_view text);

} // namespace ns
