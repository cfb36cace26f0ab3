#pragma once
// Texts of the media screens, localised from the main bundle.

#include <string>

namespace MyMediaTexts {

// The key's text, or the empty text when the bundle has none (never the key itself).
std::string localized(const std::string& key);
// The alert of a document or movie that could not be written before opening.
void alertFileNotSaved();

} // namespace MyMediaTexts
