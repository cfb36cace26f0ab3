#pragma once
// The one wrapper of FFmpeg's C handles in this layer: a video file's first video
// stream, its facts and its decoded frames.

#include "ui/Image.h"

#include <memory>
#include <string>

namespace av {

class VideoFile {
public:
    // Frames of more pixels are refused before they are decoded (what one frame may
    // cost: 16,777,216 pixels, 64 MB as an image), and frames are handed out at most
    // MaximumDecodedSide pixels on a side (scaled down, keeping their aspect).
    static constexpr int64_t MaximumFramePixelCount = 4096 * 4096;
    static constexpr int MaximumDecodedSide = 4096;

    // A local file only (no other protocol is opened). nullptr when the file cannot be
    // opened, has no decodable video stream, or its frames are beyond the limit;
    // *reason then says which.
    static std::unique_ptr<VideoFile> open(const std::string& path, std::string* reason = nullptr);
    ~VideoFile();
    VideoFile(const VideoFile&) = delete;
    VideoFile& operator=(const VideoFile&) = delete;

    double duration() const; // seconds
    int width() const;
    int height() const;
    // Clockwise degrees (0, 90, 180, 270) from the stream's display matrix.
    int rotation() const;
    // The frame shown at that time, as stored (unrotated, within MaximumDecodedSide); *shownAt
    // gets its start.
    std::shared_ptr<ui::Image> frameAt(double seconds, double* shownAt);

private:
    struct Impl;
    explicit VideoFile(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace av
