#include "MyMedia.h"

#include "DownloadedContent.h"
#include "MyCoreDataManager.h"
#include "MyImage.h"
#include "MyNetworkManager.h"
#include "MyPdf.h"
#include "MyVideo.h"
#include "foundation/Error.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "store/FetchRequest.h"
#include "ui/Image.h"

#include <algorithm>

std::shared_ptr<cd::FetchRequest> MyMedia::fetchRequest() {
    return cd::FetchRequest::fetchRequestWithEntityName("MyMedia");
}

// What differs between the thumbnail and the content download.
struct MyMedia::Side {
    const char* noUrlLog;
    const char* notificationPrefix; // + "PERCENT_CHANGE", "COMPLETE", "ERROR"
    std::optional<std::string> (MyMedia::*url)() const;
    void (MyMedia::*store)(const std::optional<ns::Data>&);
    void (MyMedia::*setPercentage)(const std::optional<int64_t>&);
    bool MyMedia::*busy;
    bool checksType; // the content must fit its dataType
};

namespace {

void post(const std::string& name, const std::optional<std::string>& entityID) {
    ns::NotificationCenter::defaultCenter().postNotificationNameObjectUserInfo(
        name, nullptr, ns::Dictionary{{"object01", ns::Value(entityID.value_or(""))}});
}

// Bytes that cannot be what the item says it is are refused rather than stored.
bool fitsType(const std::optional<std::string>& type, const ns::Data& bytes) {
    if (type == "IMAGE")
        return DownloadedContent::isPicture(bytes);
    if (type == "PDF")
        return DownloadedContent::isPdf(bytes);
    return true;
}

std::shared_ptr<ns::Error> typeMismatchError(const std::optional<std::string>& type) {
    return ns::Error::errorWithDomainCodeUserInfo(
        "MyMedia", 1,
        {{ns::LocalizedDescriptionKey,
          ns::Value("The downloaded content is no " + type.value_or("") + ".")}});
}

} // namespace

bool MyMedia::downloadAndSaveThumbnailWithBlockWithProgress(DownloadBlock block, ProgressBlock progress) {
    static const Side side{"Object %@ downloadAndSaveThumbnailWithBlock : No url",
                           "EVENT_DOWNLOAD_MEDIA_THUMBNAIL_",
                           &MyMedia::thumbnailUrl,
                           &MyMedia::setThumbnail,
                           &MyMedia::setThumbnailDownloadedPercentage,
                           &MyMedia::_thumbnailIsDownloading,
                           false};
    return download(side, std::move(block), std::move(progress));
}

bool MyMedia::downloadAndSaveWithBlockWithProgress(DownloadBlock block, ProgressBlock progress) {
    static const Side side{"Object %@ downloadAndSaveWithBlock : No url",
                           "EVENT_DOWNLOAD_MEDIA_DATA_",
                           &MyMedia::dataUrl,
                           &MyMedia::setData,
                           &MyMedia::setDataDownloadedPercentage,
                           &MyMedia::_dataIsDownloading,
                           true};
    return download(side, std::move(block), std::move(progress));
}

bool MyMedia::download(const Side& side, DownloadBlock block, ProgressBlock progress) {
    auto url = (this->*side.url)();
    if (!url) {
        if (block)
            block(std::nullopt, ns::Error::emptyError());
        ns::Log(side.noUrlLog, entityID());
        return false;
    }
    {
        std::lock_guard<std::mutex> guard(_lock);
        if (this->*side.busy)
            return false;
        this->*side.busy = true;
        (this->*side.setPercentage)(0);
        MyCoreDataManager::instance()->save();
    }
    auto self = std::static_pointer_cast<MyMedia>(shared_from_this());
    std::string prefix = side.notificationPrefix;
    const Side* s = &side;
    MyNetworkManager::instance()->downloadDataFromUrlWithBlockWithProgress(
        url,
        [self, s, prefix, block](std::optional<ns::Data> data,
                                 const std::shared_ptr<ns::Error>& downloadError) {
            std::shared_ptr<ns::Error> error = downloadError;
            if (data && !error && s->checksType && !fitsType(self->dataType(), *data)) {
                error = typeMismatchError(self->dataType());
                data.reset();
            }
            if (data)
                ((*self).*(s->store))(data);
            {
                std::lock_guard<std::mutex> guard(self->_lock);
                self.get()->*(s->busy) = false;
            }
            ((*self).*(s->setPercentage))(error ? 0 : 100);
            MyCoreDataManager::instance()->save();
            post(prefix + (error ? "ERROR" : "COMPLETE"), self->entityID());
            if (block)
                block(data, error);
        },
        [self, s, prefix, progress](int32_t percentage) {
            // Without an announced length the downloader's figure is meaningless (negative).
            int32_t p = std::clamp<int32_t>(percentage, 0, 100);
            ((*self).*(s->setPercentage))(p);
            if (progress)
                progress(p);
            post(prefix + "PERCENT_CHANGE", self->entityID());
        });
    return true;
}

bool MyMedia::isThumbnailDownloading() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _thumbnailIsDownloading;
}

bool MyMedia::isDataDownloading() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _dataIsDownloading;
}

void MyMedia::setThumbnailIsDownloading(bool downloading) {
    std::lock_guard<std::mutex> guard(_lock);
    _thumbnailIsDownloading = downloading;
}

void MyMedia::setDataIsDownloading(bool downloading) {
    std::lock_guard<std::mutex> guard(_lock);
    _dataIsDownloading = downloading;
}

bool MyMedia::isDataAvailable() const {
    if (dataType() == "VIDEO_STREAMING" && dataUrl())
        return true;
    return bool(data());
}

std::shared_ptr<ui::Image> MyMedia::thumbnailImage() const {
    auto bytes = thumbnail();
    return bytes ? ui::Image::imageWithData(*bytes) : nullptr;
}

std::shared_ptr<ui::Image> MyMedia::image() const {
    auto bytes = data();
    return bytes ? ui::Image::imageWithData(*bytes) : nullptr;
}

std::shared_ptr<MyVideo> MyMedia::video() const {
    auto bytes = data();
    if (!bytes)
        return nullptr;
    auto video = std::make_shared<MyVideo>();
    video->setFromData(*bytes);
    return video;
}

std::shared_ptr<MyPdf> MyMedia::pdf() const {
    auto bytes = data();
    if (!bytes)
        return nullptr;
    auto pdf = std::make_shared<MyPdf>();
    pdf->setFromData(*bytes);
    return pdf;
}

void MyMedia::saveData(const ns::Data& bytes) {
    setData(bytes);
    MyCoreDataManager::instance()->save();
}

void MyMedia::deleteData() {
    setData(std::nullopt);
    MyCoreDataManager::instance()->save();
}

void MyMedia::open(const std::shared_ptr<ui::ViewController>& viewController) {
    if (!isDataAvailable())
        return;
    auto type = dataType();
    if (type == "IMAGE") {
        auto holder = std::make_shared<MyImage>();
        holder->setFromData(data());
        holder->showImage(viewController);
    } else if (type == "VIDEO") {
        auto holder = std::make_shared<MyVideo>();
        holder->setFromData(data());
        holder->showVideo(viewController);
    } else if (type == "VIDEO_STREAMING") {
        MyVideo::showVideoStreamingWithUrl(viewController, dataUrl().value_or(""));
    } else if (type == "PDF") {
        auto holder = std::make_shared<MyPdf>();
        holder->setFromData(data());
        holder->showPdfWithID(viewController, entityID().value_or(""));
    }
}
