#pragma once

#include "foundation/Data.h"

// Whether downloaded bytes are what they were fetched as, before they are
// stored: a picture in a format the platform's images read (PNG, JPEG, GIF,
// BMP, TIFF, WebP) that decodes, or whose sound header names a size beyond the
// decoder's pixel limit; a PDF document that starts "%PDF".
namespace DownloadedContent {

bool isPicture(const ns::Data& bytes);
bool isPdf(const ns::Data& bytes);

} // namespace DownloadedContent
