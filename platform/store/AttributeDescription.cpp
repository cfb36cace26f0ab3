#include "store/AttributeDescription.h"

#include <array>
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

} // namespace

AttributeDescription::AttributeDescription(std::string name, AttributeType type, bool indexed)
    : name_(std::move(name)), type_(type), indexed_(indexed) {}

std::optional<ns::Value> AttributeDescription::storableValue(ns::Value value) const {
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
        if (value.isNumber())
            return ns::Value(value.asInt64());
        return std::nullopt;
    case AttributeType::Double:
        if (value.isNumber())
            return ns::Value(value.asDouble());
        return std::nullopt;
    case AttributeType::Boolean:
        if (value.isNumber())
            return ns::Value(value.asBool());
        return std::nullopt;
    case AttributeType::Binary:
        if (value.isData())
            return value;
        return std::nullopt;
    }
    return std::nullopt;
}

bool AttributeDescription::storesAsGiven(const ns::Value& value) const {
    switch (type_) {
    case AttributeType::String:
        return value.isNull() || value.isString();
    case AttributeType::Date:
        return value.isNull() || value.isDate();
    case AttributeType::Integer:
        return value.isNull() || value.isInteger();
    case AttributeType::Double:
        return value.isNull() || value.isReal();
    case AttributeType::Boolean:
        return value.isNull() || value.isBool();
    case AttributeType::Binary:
        return value.isNull() || value.isData();
    }
    return false;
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
