/*
 * Opens movies from stored bytes or from a stream address, and takes a still frame from a video
 * file. Stored bytes pass through a file and a playability check first, while an address goes
 * straight to its viewer.
 */
#include "MyVideo.h"

#include "MyMediaTexts.h"
#include "MyVideoStreamingViewController.h"
#include "MyVideoViewController.h"
#include "av/AssetImageGenerator.h"
#include "foundation/Log.h"
#include "ui/NavigationController.h"

void MyVideo::showVideo(const std::shared_ptr<ui::ViewController>& viewController) {
    if (!_data || !viewController)
        return;
    auto navigation = viewController->navigationController();
    if (!navigation)
        return;
    // Writes the movie file, so it waits until the cheap checks have passed. Null means the write
    // failed and its alert was shown; a second one is not needed.
    auto viewer = MyVideoViewController::initWithVideo(*this);
    if (!viewer)
        return;
    if (!viewer->moviePlayer()->isPlayable()) {
        ns::Log("Video cannot be played: %@.", viewer->moviePlayer()->unplayableReason());
        MyMediaTexts::alertCannotBeShown();
        return;
    }
    av::presentMoviePlayerViewControllerAnimated(*navigation, viewer);
}

void MyVideo::showVideoStreamingWithUrl(const std::shared_ptr<ui::ViewController>& viewController,
                                        const std::string& url) {
    if (!viewController)
        return;
    auto navigation = viewController->navigationController();
    if (!navigation)
        return;
    av::presentMoviePlayerViewControllerAnimated(*navigation,
                                                 MyVideoStreamingViewController::initWithVideo(url));
}

std::shared_ptr<ui::Image> MyVideo::getVideoThumbnail(const std::string& path) const {
    auto generator = av::AssetImageGenerator::assetImageGeneratorWithAsset(av::Asset::assetWithURL(path));
    // Applies the rotation stored with the track; without it a video recorded in portrait would
    // give a frame lying on its side.
    generator->setAppliesPreferredTrackTransform(true);
    generator->setMaximumSize(ui::Size{425, 355});
    std::shared_ptr<ns::Error> error;
    // 30 units of 1/30 second make 1 second. The null argument means the time of the frame really
    // taken is not asked for.
    auto image = generator->copyCGImageAtTimeActualTimeError(av::TimeMake(30, 30), nullptr, &error);
    ns::Log("err==%@, imageRef==%@", error ? error->description() : std::string("(null)"),
            image ? std::to_string(image->pixelWidth()) + "x" + std::to_string(image->pixelHeight())
                  : std::string("(null)"));
    // Null when no frame could be made, so callers must test it.
    return image;
}
