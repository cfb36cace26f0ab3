#pragma once

#include <string>
#include <vector>

// Localised texts are never used as formats: at most their integer places are filled.
// Texts the backend sends may carry escaped line breaks.
namespace MyLocalizedText {

// The text with each "%d" or "%i" (also "%ld", "%li") filled, in order, with
// the next value and "%%" written as "%". A text with any other directive, or
// with more places than values, comes back as it is.
std::string withIntegers(const std::string& text, const std::vector<long>& values);

// The main bundle's localised text of the key.
std::string localized(const std::string& key);
// The same, but the empty text (never the key itself) when the bundle has no text for it.
std::string localizedOrEmpty(const std::string& key);

// The text with each "\\n" (a backslash, then "n") turned into a line break;
// every other character, backslashes included, stays as it is.
std::string withLineBreaks(const std::string& text);

} // namespace MyLocalizedText
