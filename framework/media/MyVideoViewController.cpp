/*
 * Writes movie bytes to a file, then builds the movie player on that file's address.
 */
#include "MyVideoViewController.h"

#include "MyCoreDataManager.h"
#include "MyMediaTexts.h"
#include "MyVideo.h"

// The base class is initialized before the member, so it copies the address while the string is
// still whole; only then is it moved.
MyVideoViewController::MyVideoViewController(std::string videoContentUrl)
    : av::MoviePlayerViewController(videoContentUrl, av::MovieSourceType::File),
      _videoContentUrl(std::move(videoContentUrl)) {}

std::shared_ptr<MyVideoViewController> MyVideoViewController::initWithVideo(const MyVideo& video) {
    std::string path = MyCoreDataManager::instance()->applicationDocumentsDirectory() + "/myMove.mov";
    if (!MyMediaTexts::writeForViewer(video.getData(), path, "Video"))
        return nullptr;
    return std::make_shared<MyVideoViewController>("file://" + path);
}
