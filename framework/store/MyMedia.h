#pragma once

#include "store/ManagedObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace cd {
class FetchRequest;
}

// A media item (entity "MyMedia"): an image, video, PDF or video stream
// (`dataType` "IMAGE", "VIDEO", "PDF", "VIDEO_STREAMING") with its content
// and thumbnail, their addresses and download percentages.
class MyMedia : public cd::ManagedObject {
public:
    static std::shared_ptr<cd::FetchRequest> fetchRequest();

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
};
