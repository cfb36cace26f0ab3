/*
 * Gives typed access to an area record whose values live in the managed object under string keys.
 * Each getter and its setter use the same key, so a key changed in one must change in the other
 * and in the store's model. The class has no data members of its own.
 */
#pragma once

#include "store/ManagedObject.h"

#include <memory>
#include <optional>
#include <string>

namespace cd {
// A declaration is enough for the pointer returned below. Code that uses the request includes its
// header itself.
class FetchRequest;
}

// A therapeutic area (entity "MyArea"): products name it by `code`;
// `listinoUrl` is the address of its price list, `listinoData` the price
// list once downloaded. Areas carry no status.
class MyArea : public cd::ManagedObject {
public:
    static std::shared_ptr<cd::FetchRequest> fetchRequest();

    // An attribute without a value reads as an empty optional, so callers check before they
    // dereference.
    std::optional<std::string> entityID() const { return stringValueForKey("entityID"); }
    void setEntityID(const std::optional<std::string>& value) { setOptionalValueForKey(value, "entityID"); }
    std::optional<std::string> code() const { return stringValueForKey("code"); }
    void setCode(const std::optional<std::string>& value) { setOptionalValueForKey(value, "code"); }
    std::optional<std::string> name() const { return stringValueForKey("name"); }
    void setName(const std::optional<std::string>& value) { setOptionalValueForKey(value, "name"); }
    std::optional<std::string> listinoUrl() const { return stringValueForKey("listinoUrl"); }
    void setListinoUrl(const std::optional<std::string>& value) {
        setOptionalValueForKey(value, "listinoUrl");
    }
    // Empty until a price list has been stored, even when listinoUrl is set.
    std::optional<ns::Data> listinoData() const { return dataValueForKey("listinoData"); }
    void setListinoData(const std::optional<ns::Data>& value) {
        setOptionalValueForKey(value, "listinoData");
    }
    std::optional<ns::Date> created() const { return dateValueForKey("created"); }
    void setCreated(const std::optional<ns::Date>& value) { setOptionalValueForKey(value, "created"); }
    std::optional<ns::Date> updated() const { return dateValueForKey("updated"); }
    void setUpdated(const std::optional<ns::Date>& value) { setOptionalValueForKey(value, "updated"); }
};
