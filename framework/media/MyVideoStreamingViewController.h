#pragma once

#include "av/MoviePlayerViewController.h"

#include <memory>
#include <string>

// The movie-player viewer of a video stream at an address: a streaming source, so
// an address that is no http or https one is never opened (nothing to play).
class MyVideoStreamingViewController : public av::MoviePlayerViewController {
public:
    explicit MyVideoStreamingViewController(const std::string& url)
        : av::MoviePlayerViewController(url, av::MovieSourceType::Streaming) {}
    static std::shared_ptr<MyVideoStreamingViewController> initWithVideo(const std::string& url) {
        return std::make_shared<MyVideoStreamingViewController>(url);
    }
};
