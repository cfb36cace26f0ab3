#pragma once

#include "foundation/Data.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {
class Image;
class ViewController;
} // namespace ui

// Video bytes on their way to the movie viewer, and the stream viewer's opening.
class MyVideo {
public:
    void setFromData(const std::optional<ns::Data>& data) { _data = data; }
    const std::optional<ns::Data>& getData() const { return _data; }
    // Presents the movie viewer from the screen's navigation controller as a movie
    // player; nothing without bytes or without a navigation controller.
    void showVideo(const std::shared_ptr<ui::ViewController>& viewController);
    // The stream viewer on an http or https address, presented the same way; any
    // other address opens nothing.
    static void showVideoStreamingWithUrl(const std::shared_ptr<ui::ViewController>& viewController,
                                          const std::string& url);
    std::shared_ptr<ui::Image> getThumbnail() const { return nullptr; }
    // The frame at 1 second of the video file, turned upright, at most 425 × 355.
    std::shared_ptr<ui::Image> getVideoThumbnail(const std::string& path) const;

private:
    std::optional<ns::Data> _data;
};
