#include "foundation/Value.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace ns {

namespace {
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
    auto r = std::to_chars(buffer, buffer + sizeof buffer, d);
    return std::string(buffer, r.ptr);
}
} // namespace

bool Value::asBool() const {
    switch (kind()) {
    case Kind::Bool: return std::get<bool>(v_);
    case Kind::Integer: return std::get<int64_t>(v_) != 0;
    case Kind::Real: return std::get<double>(v_) != 0;
    default: return false;
    }
}

int64_t Value::asInt64() const {
    switch (kind()) {
    case Kind::Bool: return std::get<bool>(v_) ? 1 : 0;
    case Kind::Integer: return std::get<int64_t>(v_);
    case Kind::Real: {
        double d = std::get<double>(v_);
        if (std::isnan(d))
            return 0;
        if (d >= 9.2233720368547758e18)
            return INT64_MAX;
        if (d <= -9.2233720368547758e18)
            return INT64_MIN;
        return static_cast<int64_t>(d);
    }
    default: return 0;
    }
}

double Value::asDouble() const {
    switch (kind()) {
    case Kind::Bool: return std::get<bool>(v_) ? 1 : 0;
    case Kind::Integer: return static_cast<double>(std::get<int64_t>(v_));
    case Kind::Real: return std::get<double>(v_);
    default: return 0;
    }
}

const std::string& Value::asString() const { return isString() ? std::get<std::string>(v_) : kEmptyString; }

Date Value::asDate() const {
    return isDate() ? std::get<Date>(v_) : Date::dateWithTimeIntervalSince1970(0);
}

const Data& Value::asData() const { return isData() ? std::get<Data>(v_) : kEmptyData; }
const Array& Value::asArray() const { return isArray() ? std::get<Array>(v_) : kEmptyArray; }
const Dictionary& Value::asDictionary() const { return isDictionary() ? std::get<Dictionary>(v_) : kEmptyDictionary; }

std::string Value::stringValue() const {
    switch (kind()) {
    case Kind::String: return std::get<std::string>(v_);
    case Kind::Bool: return std::get<bool>(v_) ? "1" : "0";
    case Kind::Integer: return std::to_string(std::get<int64_t>(v_));
    case Kind::Real: return numberText(std::get<double>(v_));
    default: return "";
    }
}

std::string Value::description() const {
    switch (kind()) {
    case Kind::Null: return "(null)";
    case Kind::Date: return std::get<Date>(v_).description();
    case Kind::Data: return std::get<Data>(v_).description();
    case Kind::Array:
    case Kind::Dictionary: return toJSON();
    default: return stringValue();
    }
}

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
    if (a.isNumber() && b.isNumber()) {
        if (a.isReal() || b.isReal())
            return a.asDouble() == b.asDouble();
        return a.asInt64() == b.asInt64();
    }
    return a.v_ == b.v_;
}

namespace {

using nlohmann::json;

json toJson(const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Null: return nullptr;
    case Value::Kind::Bool: return v.asBool();
    case Value::Kind::Integer: return v.asInt64();
    case Value::Kind::Real: {
        double d = v.asDouble();
        // JSON has no infinities or NaN.
        if (!std::isfinite(d))
            return nullptr;
        return d;
    }
    case Value::Kind::String: return v.asString();
    case Value::Kind::Date: return json{{"$date", v.asDate().ISO8601String()}};
    case Value::Kind::Data: return json{{"$data", v.asData().base64EncodedString()}};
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

// Whether arrays and objects nest deeper than the limit anywhere in the text (brackets inside
// strings do not count). One quick pass, before the parser builds anything.
bool nestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

Value fromJson(const json& j) {
    switch (j.type()) {
    case json::value_t::null:
    case json::value_t::discarded: return Value();
    case json::value_t::boolean: return Value(j.get<bool>());
    case json::value_t::number_integer: return Value(j.get<int64_t>());
    case json::value_t::number_unsigned: {
        uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(INT64_MAX))
            return Value(static_cast<double>(u));
        return Value(static_cast<int64_t>(u));
    }
    case json::value_t::number_float: return Value(j.get<double>());
    case json::value_t::string: return Value(j.get<std::string>());
    case json::value_t::binary: {
        const auto& b = j.get_binary();
        return Value(Data(std::vector<uint8_t>(b.begin(), b.end())));
    }
    case json::value_t::array: {
        Array a;
        a.reserve(j.size());
        for (const auto& e : j)
            a.push_back(fromJson(e));
        return Value(std::move(a));
    }
    case json::value_t::object: {
        if (j.size() == 1) {
            auto it = j.begin();
            if (it.value().is_string()) {
                const auto& text = it.value().get_ref<const std::string&>();
                if (it.key() == "$date") {
                    Date d;
                    if (Date::fromISO8601String(text, d))
                        return Value(d);
                } else if (it.key() == "$data") {
                    if (auto data = Data::dataWithBase64EncodedString(text))
                        return Value(std::move(*data));
                }
            }
        }
        Dictionary d;
        for (auto it = j.begin(); it != j.end(); ++it)
            d.emplace(it.key(), fromJson(it.value()));
        return Value(std::move(d));
    }
    }
    return Value();
}

} // namespace

std::optional<Value> Value::fromJSON(std::string_view text, std::string* error) {
    if (nestsDeeperThan(text, MaximumJSONDepth)) {
        if (error)
            *error = "arrays and objects nested more than " + std::to_string(MaximumJSONDepth) + " deep";
        return std::nullopt;
    }
    try {
        return fromJson(json::parse(text.begin(), text.end()));
    } catch (const json::exception& e) {
        if (error)
            *error = e.what();
        return std::nullopt;
    }
}

std::string Value::toJSON(int indent) const {
    return toJson(*this).dump(indent, ' ', false, json::error_handler_t::replace);
}

} // namespace ns
