#pragma once

#include "av/MoviePlayerViewController.h"

#include <memory>
#include <string>

class MyVideo;

// The movie viewer of video bytes: written to "myMove.mov" in the documents folder,
// then played from that file.
class MyVideoViewController : public av::MoviePlayerViewController {
public:
    explicit MyVideoViewController(std::string videoContentUrl);
    // nullptr, with an alert, when the file cannot be written (an older movie of the
    // same name is never shown in its place).
    static std::shared_ptr<MyVideoViewController> initWithVideo(const MyVideo& video);

    const std::string& videoContentUrl() const { return _videoContentUrl; }

private:
    std::string _videoContentUrl;
};
