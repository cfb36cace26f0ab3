#pragma once

#include "foundation/TimeInterval.h"

namespace ns {

// The time the system goes by: the system clock, or a TestClock while one is alive.
class Clock {
public:
    // Seconds since 1970-01-01 00:00:00 UTC.
    static TimeInterval now();
    static bool isTestClockActive();
};

} // namespace ns
