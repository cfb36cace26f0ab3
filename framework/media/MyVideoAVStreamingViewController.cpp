/*
 * Keeps the stream address from creation and makes the player only when the view is about to
 * appear.
 */
#include "MyVideoAVStreamingViewController.h"

std::shared_ptr<MyVideoAVStreamingViewController> MyVideoAVStreamingViewController::initWithVideo(const std::string& url) {
    auto viewer = std::make_shared<MyVideoAVStreamingViewController>();
    viewer->_url = url;
    return viewer;
}

void MyVideoAVStreamingViewController::viewWillAppear(bool animated) {
    av::PlayerViewController::viewWillAppear(animated);
    // Must come before play(), which acts on the player set here.
    setPlayer(av::Player::playerWithURL(_url));
    player()->play();
}
