#pragma once
// The one wrapper of FFmpeg's C handles in this layer: a video file's first video
// stream, its facts and its decoded frames.

#include "ui/Image.h"

#include <memory>
#include <string>

namespace av {

class VideoFile {
public:
    // nullptr when the file cannot be opened or has no decodable video stream.
    static std::unique_ptr<VideoFile> open(const std::string& path);
    ~VideoFile();
    VideoFile(const VideoFile&) = delete;
    VideoFile& operator=(const VideoFile&) = delete;

    double duration() const; // seconds
    int width() const;
    int height() const;
    // Clockwise degrees (0, 90, 180, 270) from the stream's display matrix.
    int rotation() const;
    // The frame shown at that time, as stored (unrotated, full size); *shownAt gets its start.
    std::shared_ptr<ui::Image> frameAt(double seconds, double* shownAt);

private:
    struct Impl;
    explicit VideoFile(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace av
