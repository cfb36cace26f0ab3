#include "DownloadedContent.h"

#include "ui/Image.h"

#include <cstring>

namespace DownloadedContent {

bool isPicture(const ns::Data& bytes) {
    // A sound picture beyond the decoder's pixel limit is still what was fetched: it is kept,
    // and its viewer says it cannot be shown.
    return ui::Image::kindOfData(bytes) != ui::ImageDataKind::NotAnImage;
}

bool isPdf(const ns::Data& bytes) {
    return bytes.length() >= 4 && std::memcmp(bytes.bytes(), "%PDF", 4) == 0;
}

} // namespace DownloadedContent
