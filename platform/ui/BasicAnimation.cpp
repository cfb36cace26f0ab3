#include "ui/BasicAnimation.h"

#include <cmath>
#include <limits>

namespace ui {

double BasicAnimation::endTime(double start) const {
    double repeats = repeatCount_ > 0 ? double(repeatCount_) : 1.0;
    double total = duration_ * repeats * (autoreverses_ ? 2 : 1);
    // Repeat counts beyond any real run (the platform's "until removed") never end.
    if (!std::isfinite(total) || repeats >= 1e15)
        return std::numeric_limits<double>::infinity();
    return start + total;
}

} // namespace ui
