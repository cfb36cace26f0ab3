/*
 * Turns one moment of an asset into a picture: the file is opened afresh for the call, one frame
 * is decoded, then turned upright if asked, and last shrunk to the size limit. The turn comes
 * before the limit, so the limit applies to the width and height as seen. A missing asset, an
 * unreadable file and an undecodable frame all end in the same general error.
 */
#include "av/AssetImageGenerator.h"

#include "av/VideoFile.h"

#include <algorithm>
#include <cmath>

namespace av {

namespace {

std::shared_ptr<ui::Image> rotated(const ui::Image& image, int degrees) {
    int w = image.pixelWidth(), h = image.pixelHeight();
    if (degrees == 0)
        return std::make_shared<ui::Image>(image);
    bool quarter = degrees == 90 || degrees == 270;
    int rw = quarter ? h : w, rh = quarter ? w : h;
    const auto& src = image.premultipliedPixels();
    std::vector<uint32_t> out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int nx = x, ny = y;
            // A clockwise quarter turn sends row y to column h - 1 - y: in a picture 4 wide and 2
            // high, the pixel at (3, 0) lands at (1, 3) of the 2 by 4 result.
            if (degrees == 90) {
                nx = h - 1 - y;
                ny = x;
            } else if (degrees == 180) {
                nx = w - 1 - x;
                ny = h - 1 - y;
            } else if (degrees == 270) {
                nx = y;
                ny = w - 1 - x;
            }
            out[size_t(ny) * rw + nx] = src[size_t(y) * w + x];
        }
    return std::make_shared<ui::Image>(rw, rh, std::move(out));
}

std::shared_ptr<ns::Error> failure(const std::string& text) {
    return ns::Error::errorWithDomainCodeUserInfo("AVFoundationErrorDomain", -11800,
                                                  {{ns::LocalizedDescriptionKey, ns::Value(text)}});
}

} // namespace

std::shared_ptr<ui::Image>
AssetImageGenerator::copyCGImageAtTimeActualTimeError(Time time, Time* actualTime,
                                                      std::shared_ptr<ns::Error>* error) const {
    if (error)
        error->reset();
    auto file = asset_ ? VideoFile::open(asset_->path()) : nullptr;
    double shownAt = 0;
    auto frame = file ? file->frameAt(time.seconds(), &shownAt) : nullptr;
    if (!frame) {
        if (error)
            *error = failure("The operation could not be completed");
        return nullptr;
    }
    // The time goes back in the caller's timescale, rounded to it: a frame shown at 0.5 s is 15 at
    // timescale 30.
    if (actualTime)
        *actualTime = Time{int64_t(std::llround(shownAt * time.timescale)), time.timescale};
    auto image = appliesTransform_ ? rotated(*frame, asset_->preferredRotation()) : frame;
    double mw = maximumSize_.width, mh = maximumSize_.height;
    if (mw > 0 || mh > 0) {
        double w = image->pixelWidth(), h = image->pixelHeight();
        // A side without a limit gets a huge factor, so the other side decides: 1280 x 720 limited
        // to 640 x 0 scales by 0.5 to 640 x 360. A picture within the limit is never enlarged.
        double scale = std::min(mw > 0 ? mw / w : 1e9, mh > 0 ? mh / h : 1e9);
        if (scale < 1)
            image = image->resizedImageInterpolationQuality(
                ui::Size{std::max(1.0, std::floor(w * scale)), std::max(1.0, std::floor(h * scale))},
                ui::InterpolationQuality::Default);
    }
    return image;
}

} // namespace av
