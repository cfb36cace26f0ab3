#pragma once

#include "foundation/Data.h"
#include "foundation/Date.h"

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ns {

class Value;
using Array = std::vector<Value>;
using Dictionary = std::map<std::string, Value>;

// A dynamic value: records from the backend, user info of notifications,
// user defaults and JSON documents.
class Value {
public:
    enum class Kind { Null, Bool, Integer, Real, String, Date, Data, Array, Dictionary };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : v_(b) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) Value(T i) : v_(static_cast<int64_t>(i)) {}
    template <std::floating_point T> Value(T d) : v_(static_cast<double>(d)) {}
    Value(const char* s) : v_(s ? std::string(s) : std::string()) {}
    Value(char* s) : Value(static_cast<const char*>(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(ns::Date d) : v_(d) {}
    Value(ns::Data d) : v_(std::move(d)) {}
    Value(ns::Array a) : v_(std::move(a)) {}
    Value(ns::Dictionary d) : v_(std::move(d)) {}
    // No other pointer becomes a boolean by accident.
    template <typename T> Value(T*) = delete;

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    // Booleans, integers and reals are numbers.
    bool isNumber() const { return isBool() || isInteger() || isReal(); }
    bool isInteger() const { return kind() == Kind::Integer; }
    bool isReal() const { return kind() == Kind::Real; }
    bool isString() const { return kind() == Kind::String; }
    bool isDate() const { return kind() == Kind::Date; }
    bool isData() const { return kind() == Kind::Data; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isDictionary() const { return kind() == Kind::Dictionary; }

    // Numbers convert among themselves; any other kind answers the default
    // (false, 0, 0.0, "", the 1970 date, empty).
    bool asBool() const;
    int64_t asInt64() const;
    double asDouble() const;
    const std::string& asString() const;
    ns::Date asDate() const;
    const ns::Data& asData() const;
    const ns::Array& asArray() const;
    const ns::Dictionary& asDictionary() const;

    // Moves the elements out of an array (which is left empty); empty for other kinds.
    ns::Array releaseArray();

    // The text of a string or a number; "" for other kinds.
    std::string stringValue() const;
    // The text "%@" shows: strings as they are, numbers, dates and data as
    // their descriptions, arrays and dictionaries as JSON, null as "(null)".
    std::string description() const;

    // Null when absent or when this is no dictionary.
    const Value& operator[](const std::string& key) const;
    // The element at an index; null when out of range or when this is no array.
    const Value& at(size_t index) const;
    // Elements of an array or entries of a dictionary; 0 for other kinds.
    size_t count() const;

    // Parses a JSON document; on failure answers nothing and, when error is
    // given, a description of the fault. {"$date": "<ISO 8601>"} becomes a
    // date, {"$data": "<base64>"} bytes; documents nesting deeper than
    // JSONReader::DefaultMaximumDepth are refused (JSONReader).
    static std::optional<Value> fromJSON(std::string_view text, std::string* error = nullptr);
    // Compact JSON; indent >= 0 pretty-prints.
    std::string toJSON(int indent = -1) const;

    // Numbers compare by value whatever their kind; other kinds must match.
    friend bool operator==(const Value& a, const Value& b);
    friend bool operator!=(const Value& a, const Value& b) { return !(a == b); }

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, ns::Date, ns::Data, ns::Array,
                 ns::Dictionary>
        v_;
};

} // namespace ns
