#pragma once

#include "foundation/TimeInterval.h"

#include <atomic>

namespace ns {

// While alive, Clock::now() answers this clock's time, which moves only when
// told (advance, set, ns::Thread::sleepForTimeInterval, RunLoop::runUntil
// when idle). Moving it wakes every run loop so that due timers fire.
class TestClock {
public:
    explicit TestClock(TimeInterval start = 1.7e9);
    ~TestClock();
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    TimeInterval now() const;
    void advance(TimeInterval seconds);
    void set(TimeInterval seconds);

    // The clock in force; null when the system clock is.
    static TestClock* current();

private:
    TestClock* previous_;
    std::atomic<TimeInterval> time_;
};

} // namespace ns
