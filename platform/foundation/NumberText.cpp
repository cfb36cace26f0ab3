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
    // Only a whole value of [-2^63, 2^63) is converted; the bounds are then compared exactly (as
    // doubles, a bound near 2^63 rounds up to 2^63, which would let that value through).
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (!(value >= -limit && value < limit) || value != std::trunc(value))
        return std::nullopt;
    const auto whole = static_cast<long long>(value);
    if (whole < minimum || whole > maximum)
        return std::nullopt;
    return whole;
}

} // namespace ns
