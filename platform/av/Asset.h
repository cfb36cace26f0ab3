#pragma once
// A video file read with FFmpeg: its duration, its first video track's size and the
// rotation that the track asks players to apply (AVAsset and its video track).

#include "ui/Geometry.h"

#include <memory>
#include <string>

namespace av {

class Asset {
public:
    // The asset of a file path or file URL ("file://..."); nullptr when no video track can be
    // read (or its frames are beyond the decoding limit, VideoFile.h); *reason then says why.
    static std::shared_ptr<Asset> assetWithURL(const std::string& url, std::string* reason = nullptr);

    const std::string& path() const { return path_; }
    double duration() const { return duration_; }  // seconds
    ui::Size naturalSize() const { return size_; } // pixels, as stored
    // Clockwise degrees (0, 90, 180 or 270) the picture must be turned to stand upright.
    int preferredRotation() const { return rotation_; }

private:
    std::string path_;
    double duration_ = 0;
    ui::Size size_;
    int rotation_ = 0;
};

// A file URL's path; other text as it is.
std::string pathOfURL(const std::string& url);

} // namespace av
