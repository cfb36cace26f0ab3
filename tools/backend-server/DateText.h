#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace backendserver {

// The two date texts of the backend as milliseconds since
// 1970-01-01T00:00:00Z, read by the one date reader (ns::DateReader, which
// refuses a day the calendar does not have):
// - the wire form "2024-05-01T10:00:00.000Z" (on input the fraction is
//   optional and cut to the millisecond, and an offset "+02:00" may stand for
//   the "Z"; always UTC with 3 digits on output);
// - the where-clause form "MM/dd/yyyy HH:mm:ss", UTC.
class DateText {
public:
    // Nothing, with the fault told when asked, for a text that is not a date.
    static std::optional<std::int64_t> parseIso(std::string_view text, std::string* fault = nullptr);
    static std::string formatIso(std::int64_t milliseconds);
    static std::optional<std::int64_t> parseQueryDate(std::string_view text);
};

} // namespace backendserver
