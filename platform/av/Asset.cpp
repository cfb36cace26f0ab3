/*
 * Opens the movie only long enough to copy its path, duration, stored size and rotation into a
 * plain object, so an asset keeps no file open and each later picture opens the path again.
 */
#include "av/Asset.h"

#include "av/VideoFile.h"

namespace av {

std::string pathOfURL(const std::string& url) {
    const std::string scheme = "file://";
    return url.rfind(scheme, 0) == 0 ? url.substr(scheme.size()) : url;
}

std::shared_ptr<Asset> Asset::assetWithURL(const std::string& url, std::string* reason) {
    auto file = VideoFile::open(pathOfURL(url), reason);
    if (!file)
        return nullptr;
    auto asset = std::make_shared<Asset>();
    asset->path_ = pathOfURL(url);
    asset->duration_ = file->duration();
    asset->size_ = ui::Size{double(file->width()), double(file->height())};
    asset->rotation_ = file->rotation();
    return asset;
}

} // namespace av
