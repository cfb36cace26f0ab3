#include "DownloadedContent.h"

#include "ui/Image.h"

#include <cstring>

namespace DownloadedContent {

bool isPicture(const ns::Data& bytes) {
    return bool(ui::Image::imageWithData(bytes));
}

bool isPdf(const ns::Data& bytes) {
    return bytes.length() >= 4 && std::memcmp(bytes.bytes(), "%PDF", 4) == 0;
}

} // namespace DownloadedContent
