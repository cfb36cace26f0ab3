#pragma once
// The media screens' alerts: a file that could not be written, content that cannot be shown.

#include "foundation/Data.h"

#include <optional>
#include <string>

namespace MyMediaTexts {

// The alert of a document or movie that could not be written before opening.
void alertFileNotSaved();
// The alert of a picture or movie that cannot be shown: damaged, or beyond the pixel
// limit of the platform's decoders.
void alertCannotBeShown();

// Writes the bytes to the path before a viewer opens them. Without bytes, or when the
// file cannot be written, logs "<kind> was not successfully saved.", shows the alert
// and answers false.
bool writeForViewer(const std::optional<ns::Data>& data, const std::string& path, const std::string& kind);

} // namespace MyMediaTexts
