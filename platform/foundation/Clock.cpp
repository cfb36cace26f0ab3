/*
 * Answers the current time from the innermost living TestClock, else from the system clock.
 * Changing a test clock's time or ending it also wakes the run loops.
 */
#include "foundation/Clock.h"

#include "foundation/RunLoop.h"
#include "foundation/TestClock.h"

#include <chrono>
#include <mutex>

namespace ns {

namespace {

std::mutex& clockMutex() {
    static std::mutex m;
    return m;
}

TestClock* activeClock = nullptr;

} // namespace

TimeInterval Clock::now() {
    {
        std::lock_guard<std::mutex> lock(clockMutex());
        if (activeClock)
            return activeClock->now();
    }
    using namespace std::chrono;
    return duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
}

bool Clock::isTestClockActive() {
    std::lock_guard<std::mutex> lock(clockMutex());
    return activeClock != nullptr;
}

// The lock guards both which clock is in force and the test clocks' times.
TestClock::TestClock(TimeInterval start) : time_(start) {
    std::lock_guard<std::mutex> lock(clockMutex());
    // Clocks nest through previous_, so they must be destroyed in reverse order of creation.
    previous_ = activeClock;
    activeClock = this;
}

TestClock::~TestClock() {
    {
        std::lock_guard<std::mutex> lock(clockMutex());
        if (activeClock == this)
            activeClock = previous_;
    }
    RunLoop::wakeAll();
}

// Takes no lock, because Clock::now() calls it while holding clockMutex(), which is not recursive.
TimeInterval TestClock::now() const {
    return time_.load();
}

void TestClock::advance(TimeInterval seconds) {
    {
        std::lock_guard<std::mutex> lock(clockMutex());
        time_.store(time_.load() + seconds);
    }
    // Called after the lock is released, so code that runs on waking can ask for the time.
    RunLoop::wakeAll();
}

void TestClock::set(TimeInterval seconds) {
    {
        std::lock_guard<std::mutex> lock(clockMutex());
        time_.store(seconds);
    }
    RunLoop::wakeAll();
}

TestClock* TestClock::current() {
    std::lock_guard<std::mutex> lock(clockMutex());
    return activeClock;
}

} // namespace ns
