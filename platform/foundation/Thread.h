#pragma once

#include "foundation/TimeInterval.h"

namespace ns {

class Thread {
public:
    // Blocks the calling thread; under a TestClock the clock moves on instead.
    static void sleepForTimeInterval(TimeInterval seconds);
    static bool isMainThread();
};

} // namespace ns
