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
    // player; nothing without bytes or without a navigation controller. A movie that
    // cannot be played (damaged, or frames beyond the decoding limit) opens no
    // player: the reason is logged and the media's alert says it cannot be shown.
    void showVideo(const std::shared_ptr<ui::ViewController>& viewController);
    // The stream viewer on the address, presented the same way; the address is not
    // checked here: a stream player never opens anything but an http or https
    // address, and has nothing to play otherwise.
    static void showVideoStreamingWithUrl(const std::shared_ptr<ui::ViewController>& viewController,
                                          const std::string& url);
    std::shared_ptr<ui::Image> getThumbnail() const { return nullptr; }
    // The frame at 1 second of the video file, turned upright, at most 425 × 355.
    std::shared_ptr<ui::Image> getVideoThumbnail(const std::string& path) const;

private:
    std::optional<ns::Data> _data;
};
