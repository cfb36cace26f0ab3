/*
 * Gives typed access to the attributes of a stored product. The class has no fields of its own:
 * each getter and setter goes to the managed object under a text key, and values are optional
 * because an attribute may be absent. Setting a value does not go through MyCoreDataManager's
 * save(), which is a separate call.
 */
#pragma once

#include "store/ManagedObject.h"

#include <memory>
#include <optional>
#include <string>

namespace cd {
// A forward declaration is enough, as only a shared_ptr to the type is named here.
class FetchRequest;
}

// A product of the formulary (entity "MyProduct"). `category` is the code
// of its therapeutic area; `imageUrl` and `rcpUrl` name its picture and
// characteristics document (a full address or a file name under the
// server's folder), `imageData` and `rcpData` hold them once downloaded.
class MyProduct : public cd::ManagedObject {
public:
    static std::shared_ptr<cd::FetchRequest> fetchRequest();

    // The keys are plain text that the compiler cannot check. The sync's writer uses the same
    // attribute names directly, so a renamed key must change there too.
    std::optional<std::string> entityID() const { return stringValueForKey("entityID"); }
    void setEntityID(const std::optional<std::string>& value) { setOptionalValueForKey(value, "entityID"); }
    std::optional<ns::Date> created() const { return dateValueForKey("created"); }
    void setCreated(const std::optional<ns::Date>& value) { setOptionalValueForKey(value, "created"); }
    // The sync compares this date and `created` with the incoming row to decide whether downloaded
    // bytes may stay.
    std::optional<ns::Date> updated() const { return dateValueForKey("updated"); }
    void setUpdated(const std::optional<ns::Date>& value) { setOptionalValueForKey(value, "updated"); }
    std::optional<std::string> category() const { return stringValueForKey("category"); }
    void setCategory(const std::optional<std::string>& value) { setOptionalValueForKey(value, "category"); }
    std::optional<std::string> name() const { return stringValueForKey("name"); }
    void setName(const std::optional<std::string>& value) { setOptionalValueForKey(value, "name"); }
    std::optional<std::string> nameDetails() const { return stringValueForKey("nameDetails"); }
    void setNameDetails(const std::optional<std::string>& value) {
        setOptionalValueForKey(value, "nameDetails");
    }
    std::optional<std::string> rcpUrl() const { return stringValueForKey("rcpUrl"); }
    void setRcpUrl(const std::optional<std::string>& value) { setOptionalValueForKey(value, "rcpUrl"); }
    // Absent until downloaded, and absent again after a sync that brought a changed row, so
    // callers must be ready for no value.
    std::optional<ns::Data> rcpData() const { return dataValueForKey("rcpData"); }
    void setRcpData(const std::optional<ns::Data>& value) { setOptionalValueForKey(value, "rcpData"); }
    // Filled from the backend's Description column.
    std::optional<std::string> desc() const { return stringValueForKey("desc"); }
    void setDesc(const std::optional<std::string>& value) { setOptionalValueForKey(value, "desc"); }
    std::optional<std::string> imageUrl() const { return stringValueForKey("imageUrl"); }
    void setImageUrl(const std::optional<std::string>& value) { setOptionalValueForKey(value, "imageUrl"); }
    std::optional<ns::Data> imageData() const { return dataValueForKey("imageData"); }
    void setImageData(const std::optional<ns::Data>& value) { setOptionalValueForKey(value, "imageData"); }
    std::optional<std::string> status() const { return stringValueForKey("status"); }
    void setStatus(const std::optional<std::string>& value) { setOptionalValueForKey(value, "status"); }
};
