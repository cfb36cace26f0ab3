#pragma once

#include "av/PlayerViewController.h"

#include <memory>
#include <string>

// The AV-player viewer of a video stream: each appearance makes a new player on the
// address, which plays from the beginning.
class MyVideoAVStreamingViewController : public av::PlayerViewController {
public:
    static std::shared_ptr<MyVideoAVStreamingViewController> initWithVideo(const std::string& url);
    void viewWillAppear(bool animated) override;
    const std::string& url() const { return _url; }

private:
    std::string _url;
};
