#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace backendserver {

// The two date texts of the backend, both UTC, as milliseconds since
// 1970-01-01T00:00:00Z:
// - the wire form "2024-05-01T10:00:00.000Z" (the fraction is optional on
//   input, 1 to 3 digits; always 3 digits on output);
// - the where-clause form "MM/dd/yyyy HH:mm:ss".
class DateText {
public:
    static std::optional<std::int64_t> parseIso(std::string_view text);
    static std::string formatIso(std::int64_t milliseconds);
    static std::optional<std::int64_t> parseQueryDate(std::string_view text);
};

} // namespace backendserver
