/*
 * Gives typed access to one stored record: a getter reads an attribute by its name and the
 * matching setter writes an optional under the same name. The class has no fields of its own, so
 * the name strings must agree with the entity in the data model. Optional results let a caller
 * tell an absent value from false, 0 or an empty text.
 */
#pragma once

#include "store/ManagedObject.h"

#include <memory>
#include <optional>
#include <string>

namespace cd {
class FetchRequest;
}

// A constant set on the server (key and typed values), or a local
// last-update row (key and valueDate only). Entity "MyConstants".
class MyConstants : public cd::ManagedObject {
public:
    static std::shared_ptr<cd::FetchRequest> fetchRequest();

    std::optional<ns::Date> created() const { return dateValueForKey("created"); }
    void setCreated(const std::optional<ns::Date>& value) { setOptionalValueForKey(value, "created"); }
    std::optional<std::string> entityID() const { return stringValueForKey("entityID"); }
    void setEntityID(const std::optional<std::string>& value) { setOptionalValueForKey(value, "entityID"); }
    // MyDataManagerBase::getConstants looks a constant up by this text.
    std::optional<std::string> key() const { return stringValueForKey("key"); }
    void setKey(const std::optional<std::string>& value) { setOptionalValueForKey(value, "key"); }
    // MyDataManagerBase::allConstants returns only records where this is exactly "ENABLED";
    // getConstants does not look at it.
    std::optional<std::string> status() const { return stringValueForKey("status"); }
    void setStatus(const std::optional<std::string>& value) { setOptionalValueForKey(value, "status"); }
    std::optional<ns::Date> updated() const { return dateValueForKey("updated"); }
    void setUpdated(const std::optional<ns::Date>& value) { setOptionalValueForKey(value, "updated"); }
    // Nothing here records which of the four value attributes is filled, so a reader has to know
    // the type that belongs to the key.
    std::optional<bool> valueBoolean() const { return boolValueForKey("valueBoolean"); }
    void setValueBoolean(const std::optional<bool>& value) { setOptionalValueForKey(value, "valueBoolean"); }
    std::optional<ns::Date> valueDate() const { return dateValueForKey("valueDate"); }
    void setValueDate(const std::optional<ns::Date>& value) { setOptionalValueForKey(value, "valueDate"); }
    std::optional<double> valueNumber() const { return doubleValueForKey("valueNumber"); }
    void setValueNumber(const std::optional<double>& value) { setOptionalValueForKey(value, "valueNumber"); }
    std::optional<std::string> valueString() const { return stringValueForKey("valueString"); }
    void setValueString(const std::optional<std::string>& value) {
        setOptionalValueForKey(value, "valueString");
    }
};
