#pragma once

#include "store/ManagedObject.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cd {
class FetchRequest;
}

class MyMedia;

// A news item (entity "MyNews"). `mediaIDs` and `links` are lists separated
// by ","; `read` is YES once the user opened it (absent counts as unread).
class MyNews : public cd::ManagedObject {
public:
    static std::shared_ptr<cd::FetchRequest> fetchRequest();

    // The media records named by mediaIDs, in that order; identifiers without
    // a record are skipped (pieces are not trimmed).
    std::vector<std::shared_ptr<MyMedia>> allMedia() const;
    // links split at every ","; nothing when links is not set.
    std::optional<std::vector<std::string>> allLinks() const;

    std::optional<std::string> desc() const { return stringValueForKey("desc"); }
    void setDesc(const std::optional<std::string>& value) { setOptionalValueForKey(value, "desc"); }
    std::optional<std::string> entityID() const { return stringValueForKey("entityID"); }
    void setEntityID(const std::optional<std::string>& value) { setOptionalValueForKey(value, "entityID"); }
    std::optional<std::string> mediaIDs() const { return stringValueForKey("mediaIDs"); }
    void setMediaIDs(const std::optional<std::string>& value) { setOptionalValueForKey(value, "mediaIDs"); }
    std::optional<ns::Date> publishDate() const { return dateValueForKey("publishDate"); }
    void setPublishDate(const std::optional<ns::Date>& value) {
        setOptionalValueForKey(value, "publishDate");
    }
    std::optional<bool> read() const { return boolValueForKey("read"); }
    void setRead(const std::optional<bool>& value) { setOptionalValueForKey(value, "read"); }
    std::optional<std::string> title() const { return stringValueForKey("title"); }
    void setTitle(const std::optional<std::string>& value) { setOptionalValueForKey(value, "title"); }
    std::optional<std::string> status() const { return stringValueForKey("status"); }
    void setStatus(const std::optional<std::string>& value) { setOptionalValueForKey(value, "status"); }
    std::optional<ns::Date> created() const { return dateValueForKey("created"); }
    void setCreated(const std::optional<ns::Date>& value) { setOptionalValueForKey(value, "created"); }
    std::optional<ns::Date> updated() const { return dateValueForKey("updated"); }
    void setUpdated(const std::optional<ns::Date>& value) { setOptionalValueForKey(value, "updated"); }
    std::optional<std::string> links() const { return stringValueForKey("links"); }
    void setLinks(const std::optional<std::string>& value) { setOptionalValueForKey(value, "links"); }
};
