#pragma once

#include <string>
#include <vector>

// Localised texts are never used as formats: at most their integer places are filled.
namespace MyLocalizedText {

// The text with each "%d" or "%i" (also "%ld", "%li") filled, in order, with
// the next value and "%%" written as "%". A text with any other directive, or
// with more places than values, comes back as it is.
std::string withIntegers(const std::string& text, const std::vector<long>& values);

// The main bundle's localised text of the key.
std::string localized(const std::string& key);

} // namespace MyLocalizedText
