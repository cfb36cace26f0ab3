#pragma once

#include "foundation/Data.h"

// Whether downloaded bytes are what they were fetched as, before they are
// stored: a picture that decodes, a PDF document that starts "%PDF".
namespace DownloadedContent {

bool isPicture(const ns::Data& bytes);
bool isPdf(const ns::Data& bytes);

} // namespace DownloadedContent
