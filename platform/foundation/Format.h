#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace ns {

class Value;
class Error;
class Date;
class Data;

// One argument of ns::format, reduced to what the conversions need.
struct FormatArg {
    enum class Type { Signed, Unsigned, Real, Text, Null, Pointer };
    Type type = Type::Null;
    int64_t i = 0;
    uint64_t u = 0;
    double d = 0;
    std::string text;
    const void* p = nullptr;
};

FormatArg makeFormatArg(const Value& value);
FormatArg makeFormatArg(const Error& error);
FormatArg makeFormatArg(const Date& date);
FormatArg makeFormatArg(const Data& data);

namespace detail {
template <typename T>
concept HasDescription = requires(const T& t) {
    { t.description() } -> std::convertible_to<std::string>;
};
} // namespace detail

template <typename T> FormatArg makeFormatArg(const T& value) {
    using U = std::remove_cvref_t<T>;
    FormatArg a;
    if constexpr (std::is_same_v<U, bool>) {
        a.type = FormatArg::Type::Signed;
        a.i = value ? 1 : 0;
    } else if constexpr (std::is_enum_v<U>) {
        a.type = FormatArg::Type::Signed;
        a.i = static_cast<int64_t>(value);
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
        a.type = FormatArg::Type::Signed;
        a.i = value;
    } else if constexpr (std::is_integral_v<U>) {
        a.type = FormatArg::Type::Unsigned;
        a.u = value;
    } else if constexpr (std::is_floating_point_v<U>) {
        a.type = FormatArg::Type::Real;
        a.d = value;
    } else if constexpr (std::is_convertible_v<const U&, std::string_view> && !std::is_pointer_v<U>) {
        a.type = FormatArg::Type::Text;
        a.text = std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
        if (value) {
            a.type = FormatArg::Type::Text;
            a.text = value;
        }
    } else if constexpr (std::is_array_v<U>) {
        a.type = FormatArg::Type::Text;
        a.text = value;
    } else if constexpr (requires {
                             value.get();
                             *value;
                         }) {
        // shared_ptr, unique_ptr: the pointee, or "(null)".
        if (value)
            return makeFormatArg(*value);
    } else if constexpr (requires {
                             value.has_value();
                             *value;
                         }) {
        if (value.has_value())
            return makeFormatArg(*value);
    } else if constexpr (std::is_pointer_v<U> || std::is_null_pointer_v<U>) {
        if (value) {
            a.type = FormatArg::Type::Pointer;
            a.p = static_cast<const void*>(value);
        }
    } else if constexpr (detail::HasDescription<U>) {
        a.type = FormatArg::Type::Text;
        a.text = value.description();
    } else {
        static_assert(sizeof(U) == 0, "ns::format: argument type cannot be formatted");
    }
    return a;
}

std::string formatArgs(const char* fmt, const FormatArg* args, size_t count);

// printf-like formatting with "%@" for any value (strings, numbers, ns::Value,
// ns::Error, ns::Date, ns::Data, pointers to them or "(null)"), positional
// "%1$@", "%d %i %u %ld %lld %lu %zu %x %X %o %c %s %f %e %g %p %%" with
// flags, width and precision. Arguments are values and are never read as
// formats; a missing argument prints as "(null)" or 0.
template <typename... Args> std::string format(const char* fmt, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return formatArgs(fmt, nullptr, 0);
    } else {
        const FormatArg list[] = {makeFormatArg(args)...};
        return formatArgs(fmt, list, sizeof...(Args));
    }
}

} // namespace ns
