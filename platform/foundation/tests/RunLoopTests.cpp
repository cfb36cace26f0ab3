/*
 * Turns the main run loop by hand to check timers, posted tasks, queues and sleeping. A TestClock
 * at the top of a test sets the time that ns::Clock reports, so timers come due when the clock is
 * moved and not by waiting. Other threads hand work over through perform or the main queue, and it
 * runs when the test's own thread calls runUntilIdle or runUntil. The loop is shared by all these
 * tests, so each one lets its timers finish or invalidates them before it returns.
 */
#include "foundation/Clock.h"
#include "foundation/DispatchQueue.h"
#include "foundation/RunLoop.h"
#include "foundation/TestClock.h"
#include "foundation/Thread.h"
#include "foundation/Timer.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {
ns::RunLoop& loop() {
    return ns::RunLoop::mainRunLoop();
}
} // namespace

TEST(Timer, OneShotFiresOnceWhenItsClockTimeComes) {
    ns::TestClock clock(1000);
    int fired = 0;
    auto timer =
        ns::Timer::scheduledTimerWithTimeIntervalRepeatsBlock(0.3, false, [&](ns::Timer&) { ++fired; });
    EXPECT_EQ(timer->fireDate().timeIntervalSince1970(), 1000.3);
    loop().runUntilIdle();
    // Stops a hundredth of a second short of the fire date, where the timer must still wait.
    clock.advance(0.29);
    loop().runUntilIdle();
    EXPECT_EQ(fired, 0);
    clock.advance(0.01);
    loop().runUntilIdle();
    EXPECT_EQ(fired, 1);
    // A one-shot timer becomes invalid by firing, without a call to invalidate.
    EXPECT_FALSE(timer->isValid());
    clock.advance(10);
    loop().runUntilIdle();
    EXPECT_EQ(fired, 1);
    // Zero means that no timer is scheduled.
    EXPECT_EQ(loop().nextTimerFireDate(), 0);
}

TEST(Timer, RepeatingTimerSkipsMissedFiringsAndStopsWhenInvalidated) {
    ns::TestClock clock(0);
    std::vector<double> at;
    auto timer = ns::Timer::scheduledTimerWithTimeIntervalTargetSelectorUserInfoRepeats(
        1.0,
        [&](ns::Timer& t) {
            at.push_back(ns::Clock::now());
            EXPECT_EQ(t.userInfo().asString(), "info");
        },
        "info", true);
    clock.set(1);
    loop().runUntilIdle();
    clock.set(3.5); // firings at 2 and 3 are missed: one call, next at 4
    loop().runUntilIdle();
    // The next date stays on the grid of whole seconds set at the start; counting from the late
    // call would give 4.5.
    EXPECT_EQ(timer->fireDate().timeIntervalSince1970(), 4);
    clock.set(4);
    loop().runUntilIdle();
    EXPECT_EQ(at, (std::vector<double>{1, 3.5, 4}));
    timer->invalidate();
    clock.set(100);
    loop().runUntilIdle();
    EXPECT_EQ(at.size(), 3u);
}

TEST(Timer, InvalidatingFromItsOwnBlockAndTheLoopKeepsItAlive) {
    ns::TestClock clock(0);
    int fired = 0;
    std::weak_ptr<ns::Timer> weak;
    {
        // The local pointer ends with this block, so from then on the timer lives through the
        // loop's own reference.
        auto timer = ns::Timer::scheduledTimerWithTimeIntervalRepeatsBlock(1, true, [&](ns::Timer& t) {
            if (++fired == 2)
                t.invalidate();
        });
        weak = timer;
    }
    EXPECT_FALSE(weak.expired()); // held by the run loop
    for (int i = 0; i < 5; ++i) {
        clock.advance(1);
        loop().runUntilIdle();
    }
    EXPECT_EQ(fired, 2);
    // Invalidating made the loop let go of the timer. Three more steps of the clock passed without
    // a call.
    EXPECT_TRUE(weak.expired());
}

TEST(RunLoop, TasksRunInPostingOrderAndRunUntilWaitsForOtherThreads) {
    std::vector<int> order;
    loop().perform([&] { order.push_back(1); });
    // Task 4 is posted while 2 runs and joins the queue behind 3. runUntilIdle must also run tasks
    // that were added during the call.
    loop().perform([&] {
        order.push_back(2);
        loop().perform([&] { order.push_back(4); });
    });
    loop().perform([&] { order.push_back(3); });
    loop().runUntilIdle();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));

    std::atomic<bool> go{false};
    bool arrived = false;
    // The worker holds back its task until go is set. arrived can be a plain bool because the task
    // that sets it runs on the main thread, where it is also read.
    std::thread worker([&] {
        while (!go.load())
            std::this_thread::yield();
        loop().perform([&] { arrived = true; });
    });
    go = true;
    EXPECT_TRUE(loop().runUntil([&] { return arrived; }, 10));
    worker.join();
}

TEST(RunLoop, RunUntilMovesATestClockToTheNextTimerWhenIdle) {
    ns::TestClock clock(50);
    bool done = false;
    // Due at 50 + 180 = 230. With nothing else to run, runUntil jumps the clock there, so the test
    // does not wait three minutes.
    ns::DispatchQueue::main().after(180, [&] { done = true; });
    // The limit of 5 is not used up by the 180 seconds the test clock jumps.
    EXPECT_TRUE(loop().runUntil([&] { return done; }, 5));
    EXPECT_EQ(ns::Clock::now(), 230);
}

TEST(RunLoop, RunUntilTimesOutWhenNothingComes) {
    EXPECT_FALSE(loop().runUntil([] { return false; }, 0.05));
}

TEST(DispatchQueue, GlobalWorkHopsBackToTheMainThread) {
    ns::TestClock clock(0); // a far timer must not fire while the background work is pending
    bool timerFired = false;
    auto timer = ns::Timer::scheduledTimerWithTimeIntervalRepeatsBlock(
        60, false, [&](ns::Timer&) { timerFired = true; });
    std::atomic<bool> ranInBackground{false};
    bool backOnMain = false;
    ns::DispatchQueue::global().async([&] {
        ranInBackground = !ns::isMainThread();
        // Leaves the main loop idle with just the timer in sight, the moment at which it would
        // otherwise move the clock to 60.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ns::DispatchQueue::main().async([&] { backOnMain = ns::isMainThread(); });
    });
    EXPECT_TRUE(loop().runUntil([&] { return backOnMain; }, 10));
    EXPECT_TRUE(ranInBackground);
    EXPECT_FALSE(timerFired);
    timer->invalidate();
}

TEST(Thread, SleepUnderATestClockMovesTheClock) {
    ns::TestClock clock(10);
    // The test clock goes from 10 to 13.
    ns::Thread::sleepForTimeInterval(3);
    EXPECT_EQ(ns::Clock::now(), 13);
    EXPECT_TRUE(ns::Thread::isMainThread());
    // Starts as true so that a false can only come from the worker; join makes its write visible
    // here.
    bool other = true;
    std::thread([&] { other = ns::Thread::isMainThread(); }).join();
    EXPECT_FALSE(other);
}
