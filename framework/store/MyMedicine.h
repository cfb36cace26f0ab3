#pragma once

#include "store/ManagedObject.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace cd {
class FetchRequest;
}

// A medicine of the comparison list (entity "MyMedicine"); `competitor` is
// the entityID of its counterpart, `price` a text with a decimal comma.
class MyMedicine : public cd::ManagedObject {
public:
    static std::shared_ptr<cd::FetchRequest> fetchRequest();

    // The price as a number: "12,50" reads 12.5, "1.234,50" 1234.5 (points
    // before a decimal comma group thousands), "12.50" 12.5; text that does
    // not begin with a number, and no price, read 0.
    float getPriceFloat() const;

    std::optional<std::string> entityID() const { return stringValueForKey("entityID"); }
    void setEntityID(std::optional<std::string> value) {
        setOptionalValueForKey(std::move(value), "entityID");
    }
    std::optional<std::string> name() const { return stringValueForKey("name"); }
    void setName(std::optional<std::string> value) { setOptionalValueForKey(std::move(value), "name"); }
    std::optional<std::string> desc() const { return stringValueForKey("desc"); }
    void setDesc(std::optional<std::string> value) { setOptionalValueForKey(std::move(value), "desc"); }
    std::optional<std::string> category() const { return stringValueForKey("category"); }
    void setCategory(std::optional<std::string> value) {
        setOptionalValueForKey(std::move(value), "category");
    }
    std::optional<std::string> subcategory() const { return stringValueForKey("subcategory"); }
    void setSubcategory(std::optional<std::string> value) {
        setOptionalValueForKey(std::move(value), "subcategory");
    }
    std::optional<std::string> owner() const { return stringValueForKey("owner"); }
    void setOwner(std::optional<std::string> value) { setOptionalValueForKey(std::move(value), "owner"); }
    std::optional<ns::Date> created() const { return dateValueForKey("created"); }
    void setCreated(const std::optional<ns::Date>& value) { setOptionalValueForKey(value, "created"); }
    std::optional<ns::Date> updated() const { return dateValueForKey("updated"); }
    void setUpdated(const std::optional<ns::Date>& value) { setOptionalValueForKey(value, "updated"); }
    std::optional<std::string> price() const { return stringValueForKey("price"); }
    void setPrice(std::optional<std::string> value) { setOptionalValueForKey(std::move(value), "price"); }
    std::optional<std::string> status() const { return stringValueForKey("status"); }
    void setStatus(std::optional<std::string> value) { setOptionalValueForKey(std::move(value), "status"); }
    std::optional<std::string> competitor() const { return stringValueForKey("competitor"); }
    void setCompetitor(std::optional<std::string> value) {
        setOptionalValueForKey(std::move(value), "competitor");
    }
};
