#include "engine/Mathf.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>

namespace engine {

int Mathf::RoundToInt(float v) {
    // nearbyint follows the current rounding mode, which is round-half-to-even by default;
    // set it explicitly so a caller's mode cannot change the result.
    const int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const float r = std::nearbyint(v);
    std::fesetround(old);
    // NaN and values beyond int give int's smallest value, as the x86 conversion of the
    // original runtime does, instead of an undefined conversion.
    if (!(r >= -2147483648.0f && r < 2147483648.0f))
        return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

bool Mathf::Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

} // namespace engine
