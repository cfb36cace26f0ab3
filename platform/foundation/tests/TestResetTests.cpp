// What tests use to start each test as in a new process: the main run loop settled and reset, the
// default notification centre emptied, a shared instance made afresh.
#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "foundation/SharedInstance.h"
#include "foundation/TestClock.h"
#include "foundation/Timer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

TEST(TestReset, SettlingRunsWhatOtherThreadsPostUntilTheirWorkEndsButNoTimer) {
    ns::TestClock clock;
    auto& loop = ns::RunLoop::mainRunLoop();
    bool timerFired = false;
    // The timer is built unscheduled and added by hand.
    loop.addTimer(
        ns::Timer::timerWithTimeIntervalRepeatsBlock(1, false, [&](ns::Timer&) { timerFired = true; }));
    clock.advance(5); // due, but a settling loop never fires a timer

    std::atomic<int> delivered{0};
    // Created before the thread starts, so the loop already counts work as pending when settling
    // begins and cannot return during the worker's sleep.
    auto pending = std::make_unique<ns::RunLoop::PendingWork>();
    std::thread worker([&loop, &delivered, pending = std::move(pending)]() mutable {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The work ends through what it posts, as a connection's completion does.
        auto* held = pending.release();
        // The task takes over the raw pointer and deletes it after counting, so the work ends only
        // once the delivery has run. Deleting it on the worker before posting would let settling
        // finish without this task.
        loop.perform([&delivered, held] {
            ++delivered;
            delete held;
        });
    });
    ns::RunLoop::settleMainRunLoop();
    worker.join();
    EXPECT_EQ(delivered, 1);
    EXPECT_FALSE(ns::RunLoop::hasPendingWork());
    EXPECT_FALSE(timerFired);
    // The due timer was dropped as well as not fired.
    EXPECT_EQ(loop.nextTimerFireDate(), 0);
}

TEST(TestReset, ResettingDropsTasksUnrunAndTheLoopRunsAgain) {
    auto& loop = ns::RunLoop::mainRunLoop();
    int ran = 0;
    loop.perform([&] { ++ran; });
    // The reset has two things to undo here: a task still in the queue and a stopped loop.
    loop.stop();
    ns::RunLoop::resetMainRunLoop();
    loop.runUntilIdle();
    // The task is discarded, not postponed; the next one shows that the loop accepts and runs work
    // again.
    EXPECT_EQ(ran, 0);
    loop.perform([&] { ++ran; });
    loop.runUntilIdle();
    EXPECT_EQ(ran, 1);
}

TEST(TestReset, TheDefaultCentreForgetsEveryObserver) {
    auto& center = ns::NotificationCenter::defaultCenter();
    int heard = 0;
    int owner = 0;
    // One observer is tied to a name and token, the other to an address and any name. Both would
    // hear the post below, so a reset that missed either kind would leave a count above zero.
    auto token = center.addObserverForNameObjectQueueUsingBlock("Event", nullptr, nullptr,
                                                                [&](const ns::Notification&) { ++heard; });
    center.addObserverSelectorNameObject(
        &owner, [&](const ns::Notification&) { ++heard; }, "", nullptr);
    ns::NotificationCenter::resetDefaultCenter();
    center.postNotificationNameObject("Event", nullptr);
    EXPECT_EQ(heard, 0);
}

// Counts constructions, so a test can tell a new instance from a stored one. The count is never
// set back, which is why it is compared with a value read beforehand.
struct Counted {
    static inline int made = 0;
    Counted() { ++made; }
};

TEST(TestReset, ASharedInstanceIsMadeOnceUntilReset) {
    ns::SharedInstance<Counted> shared;
    auto make = [] { return std::make_shared<Counted>(); };
    int before = Counted::made;
    auto first = shared.get(make);
    // The second get returns the stored pointer without calling make.
    EXPECT_EQ(shared.get(make), first);
    EXPECT_EQ(Counted::made, before + 1);
    shared.reset();
    auto second = shared.get(make);
    // first still owns the old object, so the new one cannot have been given the same address and
    // comparing pointers is meaningful.
    EXPECT_NE(second, first);
    EXPECT_EQ(Counted::made, before + 2);
}

} // namespace
