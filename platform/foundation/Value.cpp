/*
 * Reads, compares and serialises a dynamic value held in a std::variant. Accessors switch on
 * kind(), which casts the variant's index, so the order of the Kind enumerators must match the
 * order of the alternatives. A mismatched kind yields a default and does not throw. Output to JSON
 * first builds an nlohmann tree recursively with toJson and then dumps it, while parsing is left
 * to JSONReader.
 */
#include "foundation/Value.h"

#include "foundation/JSONReader.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

namespace ns {

namespace {
// Accessors return references, so their defaults need objects that outlive the call; a temporary
// would dangle.
const std::string kEmptyString;
const Data kEmptyData;
const Array kEmptyArray;
const Dictionary kEmptyDictionary;
const Value kNull;

std::string numberText(double d) {
    if (std::isnan(d))
        return "nan";
    if (std::isinf(d))
        return d > 0 ? "inf" : "-inf";
    char buffer[64];
    // to_chars writes the shortest text that reads back to the same double and adds no terminator,
    // so the string ends at r.ptr. For example 0.1 gives "0.1", 1.0 gives "1" and 100000.0 gives
    // "1e+05".
    auto r = std::to_chars(buffer, buffer + sizeof buffer, d);
    return std::string(buffer, r.ptr);
}
} // namespace

bool Value::asBool() const {
    switch (kind()) {
    case Kind::Bool:
        return std::get<bool>(v_);
    case Kind::Integer:
        return std::get<int64_t>(v_) != 0;
    case Kind::Real:
        return std::get<double>(v_) != 0;
    default:
        return false;
    }
}

int64_t Value::asInt64() const {
    switch (kind()) {
    case Kind::Bool:
        return std::get<bool>(v_) ? 1 : 0;
    case Kind::Integer:
        return std::get<int64_t>(v_);
    case Kind::Real: {
        double d = std::get<double>(v_);
        if (std::isnan(d))
            return 0;
        // The bound is 2^63, because INT64_MAX itself has no exact double. Casting a double
        // outside the range is undefined behaviour, so such values are clamped, infinities
        // included; in range the cast cuts toward zero, -2.9 to -2.
        if (d >= 9.2233720368547758e18)
            return INT64_MAX;
        if (d <= -9.2233720368547758e18)
            return INT64_MIN;
        return static_cast<int64_t>(d);
    }
    default:
        return 0;
    }
}

double Value::asDouble() const {
    switch (kind()) {
    case Kind::Bool:
        return std::get<bool>(v_) ? 1 : 0;
    case Kind::Integer:
        return static_cast<double>(std::get<int64_t>(v_));
    case Kind::Real:
        return std::get<double>(v_);
    default:
        return 0;
    }
}

const std::string& Value::asString() const {
    return isString() ? std::get<std::string>(v_) : kEmptyString;
}

Date Value::asDate() const {
    return isDate() ? std::get<Date>(v_) : Date::dateWithTimeIntervalSince1970(0);
}

const Data& Value::asData() const {
    return isData() ? std::get<Data>(v_) : kEmptyData;
}
const Array& Value::asArray() const {
    return isArray() ? std::get<Array>(v_) : kEmptyArray;
}
const Dictionary& Value::asDictionary() const {
    return isDictionary() ? std::get<Dictionary>(v_) : kEmptyDictionary;
}

std::string Value::stringValue() const {
    switch (kind()) {
    case Kind::String:
        return std::get<std::string>(v_);
    case Kind::Bool:
        return std::get<bool>(v_) ? "1" : "0";
    case Kind::Integer:
        return std::to_string(std::get<int64_t>(v_));
    case Kind::Real:
        return numberText(std::get<double>(v_));
    default:
        return "";
    }
}

std::string Value::description() const {
    switch (kind()) {
    case Kind::Null:
        return "(null)";
    case Kind::Date:
        return std::get<Date>(v_).description();
    case Kind::Data:
        return std::get<Data>(v_).description();
    case Kind::Array:
    case Kind::Dictionary:
        return toJSON();
    default:
        return stringValue();
    }
}

// Looks up with find, so a missing key is not inserted. The reference points into this value and
// lasts only while the entry does.
const Value& Value::operator[](const std::string& key) const {
    if (!isDictionary())
        return kNull;
    const auto& d = std::get<Dictionary>(v_);
    auto it = d.find(key);
    return it == d.end() ? kNull : it->second;
}

const Value& Value::at(size_t index) const {
    if (!isArray())
        return kNull;
    const auto& a = std::get<Array>(v_);
    return index < a.size() ? a[index] : kNull;
}

size_t Value::count() const {
    if (isArray())
        return std::get<Array>(v_).size();
    if (isDictionary())
        return std::get<Dictionary>(v_).size();
    return 0;
}

bool operator==(const Value& a, const Value& b) {
    // Booleans take part as 0 and 1, so true equals 1 and 1.0. Without a real on either side the
    // comparison stays in int64_t, avoiding the rounding a double brings above 2^53.
    if (a.isNumber() && b.isNumber()) {
        if (a.isReal() || b.isReal())
            return a.asDouble() == b.asDouble();
        return a.asInt64() == b.asInt64();
    }
    // Variants are equal only when they hold the same alternative, so the string "1" does not
    // equal the number 1. Arrays and dictionaries compare their elements through this same
    // operator.
    return a.v_ == b.v_;
}

namespace {

using nlohmann::json;

// Recurses through arrays and dictionaries, so the call depth follows the nesting of the value.
json toJson(const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Null:
        return nullptr;
    case Value::Kind::Bool:
        return v.asBool();
    case Value::Kind::Integer:
        return v.asInt64();
    case Value::Kind::Real: {
        double d = v.asDouble();
        // JSON has no infinities or NaN.
        if (!std::isfinite(d))
            return nullptr;
        return d;
    }
    case Value::Kind::String:
        return v.asString();
    case Value::Kind::Date:
        // JSON has no date or byte type, so both are wrapped in an object with one marker key, the
        // form fromJSON turns back.
        return json{{"$date", v.asDate().ISO8601String()}};
    case Value::Kind::Data:
        return json{{"$data", v.asData().base64EncodedString()}};
    case Value::Kind::Array: {
        json a = json::array();
        for (const auto& e : v.asArray())
            a.push_back(toJson(e));
        return a;
    }
    case Value::Kind::Dictionary: {
        json o = json::object();
        for (const auto& [k, e] : v.asDictionary())
            o[k] = toJson(e);
        return o;
    }
    }
    return nullptr;
}

} // namespace

ns::Array Value::releaseArray() {
    // get_if gives a pointer to the stored array, or null for another kind. The exchange moves the
    // elements out and puts an empty array in place, so the value stays an array.
    if (auto* array = std::get_if<ns::Array>(&v_))
        return std::exchange(*array, {});
    return {};
}

std::optional<Value> Value::fromJSON(std::string_view text, std::string* error) {
    return JSONReader::read(text, error);
}

std::string Value::toJSON(int indent) const {
    // Non-ASCII text is written as it is, not escaped. The replace handler substitutes U+FFFD for
    // invalid UTF-8, where the default handler would throw.
    return toJson(*this).dump(indent, ' ', false, json::error_handler_t::replace);
}

} // namespace ns
