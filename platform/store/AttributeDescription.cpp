#include "store/AttributeDescription.h"

#include <array>
#include <cstdint>
#include <utility>

namespace cd {

namespace {
constexpr std::array<std::pair<AttributeType, std::string_view>, 6> typeNames{{
    {AttributeType::String, "string"},
    {AttributeType::Date, "date"},
    {AttributeType::Integer, "integer"},
    {AttributeType::Double, "double"},
    {AttributeType::Boolean, "boolean"},
    {AttributeType::Binary, "binary"},
}};

// Number values read as double and as int64 whatever number kind they hold.
double numberAsDouble(const ns::Value& value) {
    if (value.isReal())
        return value.asDouble();
    if (value.isInteger())
        return static_cast<double>(value.asInt64());
    return value.asBool() ? 1.0 : 0.0;
}

int64_t numberAsInt64(const ns::Value& value) {
    if (value.isInteger())
        return value.asInt64();
    if (value.isBool())
        return value.asBool() ? 1 : 0;
    double d = value.asDouble(); // truncated toward zero, clamped to the range
    if (!(d == d))
        return 0;
    if (d >= 9.2233720368547758e18)
        return INT64_MAX;
    if (d <= -9.2233720368547758e18)
        return INT64_MIN;
    return static_cast<int64_t>(d);
}

bool isNumber(const ns::Value& value) { return value.isBool() || value.isInteger() || value.isReal(); }
} // namespace

AttributeDescription::AttributeDescription(std::string name, AttributeType type, bool indexed)
    : name_(std::move(name)), type_(type), indexed_(indexed) {}

std::optional<ns::Value> AttributeDescription::storableValue(const ns::Value& value) const {
    if (value.isNull())
        return value;
    switch (type_) {
    case AttributeType::String:
        if (value.isString())
            return value;
        if (value.isInteger() || value.isReal())
            return ns::Value(value.stringValue());
        return std::nullopt;
    case AttributeType::Date:
        if (value.isDate())
            return value;
        return std::nullopt;
    case AttributeType::Integer:
        if (isNumber(value))
            return ns::Value(numberAsInt64(value));
        return std::nullopt;
    case AttributeType::Double:
        if (isNumber(value))
            return ns::Value(numberAsDouble(value));
        return std::nullopt;
    case AttributeType::Boolean:
        if (isNumber(value))
            return ns::Value(numberAsDouble(value) != 0.0);
        return std::nullopt;
    case AttributeType::Binary:
        if (value.isData())
            return value;
        return std::nullopt;
    }
    return std::nullopt;
}

std::string_view AttributeDescription::typeName(AttributeType type) {
    for (const auto& [t, name] : typeNames)
        if (t == type)
            return name;
    return "";
}

std::optional<AttributeType> AttributeDescription::typeNamed(std::string_view name) {
    for (const auto& [t, n] : typeNames)
        if (n == name)
            return t;
    return std::nullopt;
}

} // namespace cd
