#pragma once

#include "foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace cd {

// Kinds of stored attribute. Booleans are numbers that read as YES or NO.
enum class AttributeType { String, Date, Integer, Double, Boolean, Binary };

// One attribute of an entity: its name, kind and whether lookups by it are
// indexed. Every attribute is optional.
class AttributeDescription {
public:
    AttributeDescription(std::string name, AttributeType type, bool indexed = false);

    const std::string& name() const { return name_; }
    AttributeType attributeType() const { return type_; }
    bool isIndexed() const { return indexed_; }

    // The value as this attribute stores it: null stays null (absent); numbers
    // and booleans convert among the number kinds; a number given to a text
    // attribute becomes its text. Nothing when the value cannot be stored here
    // (a date for a number, text for a date...).
    std::optional<ns::Value> storableValue(ns::Value value) const;
    // True when storableValue keeps the value as it is: null, or of the
    // attribute's own kind.
    bool storesAsGiven(const ns::Value& value) const;

    // The type's name in data model files ("string", "date", "integer",
    // "double", "boolean", "binary"), and back.
    static std::string_view typeName(AttributeType type);
    static std::optional<AttributeType> typeNamed(std::string_view name);

private:
    std::string name_;
    AttributeType type_;
    bool indexed_;
};

} // namespace cd
