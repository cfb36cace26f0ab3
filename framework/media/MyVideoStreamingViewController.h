#pragma once

#include "av/MoviePlayerViewController.h"

#include <memory>
#include <string>

// The movie-player viewer of a video stream at an address.
class MyVideoStreamingViewController : public av::MoviePlayerViewController {
public:
    using av::MoviePlayerViewController::MoviePlayerViewController;
    static std::shared_ptr<MyVideoStreamingViewController> initWithVideo(const std::string& url) {
        return std::make_shared<MyVideoStreamingViewController>(url);
    }
};
