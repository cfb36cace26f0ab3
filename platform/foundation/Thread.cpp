/*
 * Sleeps in real time or by advancing the test clock in force, in which case the call returns
 * without sleeping, and passes the main-thread question to the run loop's function.
 */
#include "foundation/Thread.h"

#include "foundation/RunLoop.h"
#include "foundation/TestClock.h"

#include <chrono>
#include <thread>

namespace ns {

void Thread::sleepForTimeInterval(TimeInterval seconds) {
    if (seconds <= 0)
        return;
    if (TestClock* clock = TestClock::current()) {
        clock->advance(seconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool Thread::isMainThread() {
    return ns::isMainThread();
}

} // namespace ns
