#pragma once

#include "store/ManagedObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace cd {
class FetchRequest;
}
namespace ns {
class Error;
}
namespace ui {
class Image;
class ViewController;
} // namespace ui
class MyPdf;
class MyVideo;

// A media item (entity "MyMedia"): an image, video, PDF or video stream
// (`dataType` "IMAGE", "VIDEO", "PDF", "VIDEO_STREAMING") with its content
// and thumbnail, their addresses and download percentages.
//
// The item downloads its thumbnail and its content into the record (one
// download per side at a time, guarded by busy flags that live in memory
// only), posts its progress and results as notifications with its entityID
// under "object01", and opens itself by type in the matching viewer.
class MyMedia : public cd::ManagedObject {
public:
    static std::shared_ptr<cd::FetchRequest> fetchRequest();

    using DownloadBlock = std::function<void(std::optional<ns::Data> data, const std::shared_ptr<ns::Error>& error)>;
    using ProgressBlock = std::function<void(int32_t percentage)>;

    // True when a download was started; false without an address (the block
    // has then run with an empty error) or while one runs for that side.
    bool downloadAndSaveThumbnailWithBlockWithProgress(DownloadBlock block, ProgressBlock progress);
    bool downloadAndSaveWithBlockWithProgress(DownloadBlock block, ProgressBlock progress);

    bool isThumbnailDownloading() const;
    bool isDataDownloading() const;
    void setThumbnailIsDownloading(bool downloading);
    void setDataIsDownloading(bool downloading);

    // A stream with an address, or stored data.
    bool isDataAvailable() const;
    std::shared_ptr<ui::Image> thumbnailImage() const;
    std::shared_ptr<ui::Image> image() const;
    std::shared_ptr<MyVideo> video() const;
    std::shared_ptr<MyPdf> pdf() const;
    void saveData(const ns::Data& data);
    void deleteData();
    // Opens the content in its viewer over the screen; nothing without data.
    void open(const std::shared_ptr<ui::ViewController>& viewController);

    std::optional<ns::Data> data() const { return dataValueForKey("data"); }
    void setData(const std::optional<ns::Data>& value) { setOptionalValueForKey(value, "data"); }
    std::optional<std::string> dataUrl() const { return stringValueForKey("dataUrl"); }
    void setDataUrl(const std::optional<std::string>& value) { setOptionalValueForKey(value, "dataUrl"); }
    std::optional<int64_t> dataDownloadedPercentage() const { return integerValueForKey("dataDownloadedPercentage"); }
    void setDataDownloadedPercentage(const std::optional<int64_t>& value) {
        setOptionalValueForKey(value, "dataDownloadedPercentage");
    }
    std::optional<std::string> desc() const { return stringValueForKey("desc"); }
    void setDesc(const std::optional<std::string>& value) { setOptionalValueForKey(value, "desc"); }
    std::optional<std::string> entityID() const { return stringValueForKey("entityID"); }
    void setEntityID(const std::optional<std::string>& value) { setOptionalValueForKey(value, "entityID"); }
    std::optional<std::string> name() const { return stringValueForKey("name"); }
    void setName(const std::optional<std::string>& value) { setOptionalValueForKey(value, "name"); }
    std::optional<ns::Data> thumbnail() const { return dataValueForKey("thumbnail"); }
    void setThumbnail(const std::optional<ns::Data>& value) { setOptionalValueForKey(value, "thumbnail"); }
    std::optional<int64_t> thumbnailDownloadedPercentage() const {
        return integerValueForKey("thumbnailDownloadedPercentage");
    }
    void setThumbnailDownloadedPercentage(const std::optional<int64_t>& value) {
        setOptionalValueForKey(value, "thumbnailDownloadedPercentage");
    }
    std::optional<std::string> thumbnailUrl() const { return stringValueForKey("thumbnailUrl"); }
    void setThumbnailUrl(const std::optional<std::string>& value) { setOptionalValueForKey(value, "thumbnailUrl"); }
    std::optional<std::string> dataType() const { return stringValueForKey("dataType"); }
    void setDataType(const std::optional<std::string>& value) { setOptionalValueForKey(value, "dataType"); }
    std::optional<std::string> status() const { return stringValueForKey("status"); }
    void setStatus(const std::optional<std::string>& value) { setOptionalValueForKey(value, "status"); }
    std::optional<ns::Date> created() const { return dateValueForKey("created"); }
    void setCreated(const std::optional<ns::Date>& value) { setOptionalValueForKey(value, "created"); }
    std::optional<ns::Date> updated() const { return dateValueForKey("updated"); }
    void setUpdated(const std::optional<ns::Date>& value) { setOptionalValueForKey(value, "updated"); }

private:
    struct Side;
    bool download(const Side& side, DownloadBlock block, ProgressBlock progress);

    mutable std::mutex _lock;
    bool _thumbnailIsDownloading = false;
    bool _dataIsDownloading = false;
};
