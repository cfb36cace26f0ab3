#pragma once
// Numbers written in scripts and on command lines: decimal notation only, finite, and whole
// numbers within the range their use allows, so that nothing downstream meets NaN, an infinity
// or a conversion to an integer that does not fit.

#include <optional>
#include <string_view>

namespace ns {

// The number the whole text spells in decimal notation ("12", "-0.5", "1e3"); nothing when it
// spells none, has anything after it, or is not finite ("nan", "inf", "1e999").
std::optional<double> finiteNumberFromText(std::string_view text);

// The value as an integer when it is a whole number from minimum to maximum; nothing otherwise
// (NaN and the infinities included).
std::optional<long long> wholeNumberInRange(double value, long long minimum, long long maximum);

} // namespace ns
