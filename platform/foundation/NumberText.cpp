#include "foundation/NumberText.h"

#include <charconv>
#include <cmath>

namespace ns {

std::optional<double> finiteNumberFromText(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    // from_chars takes no leading '+', and reads "inf" and "nan" as numbers: both refused here.
    const char* begin = text.data() + (text.front() == '+' ? 1 : 0);
    const char* end = text.data() + text.size();
    if (begin != text.data() && begin != end && *begin == '-')
        return std::nullopt;
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<long long> wholeNumberInRange(double value, long long minimum, long long maximum) {
    // Compared as doubles before any conversion, so that only values that fit are converted.
    if (!(value >= static_cast<double>(minimum) && value <= static_cast<double>(maximum)) ||
        value != std::trunc(value))
        return std::nullopt;
    return static_cast<long long>(value);
}

} // namespace ns
