#pragma once

#include "foundation/Value.h"

#include <memory>
#include <string>
#include <string_view>

namespace cd {

// A fetch condition: equality of one attribute with one value, written as
// "<attribute> == %@" (white space around it allowed) with the value as the
// argument. The value is always bound, never read as part of the format;
// a null value matches records where the attribute is absent.
// A format of any other shape makes an invalid predicate, which fetches refuse.
class Predicate {
public:
    static std::shared_ptr<Predicate> predicateWithFormat(std::string_view format, const ns::Value& argument);

    // The same format with another argument, without reading the format again.
    std::shared_ptr<Predicate> predicateWithArgument(const ns::Value& argument) const;

    bool isValid() const { return valid_; }
    const std::string& keyPath() const { return keyPath_; }
    const ns::Value& value() const { return value_; }
    const std::string& format() const { return format_; }

private:
    Predicate() = default;

    std::string format_;
    std::string keyPath_;
    ns::Value value_;
    bool valid_ = false;
};

} // namespace cd
