/*
 * Drives each thread's queue of tasks and timers, with callbacks run while the loop's mutex is
 * free so that they can post, add timers or run the loop again. A post changes the queue and
 * raises wakeCount_ under the mutex, then notifies; a waiting method reads that count before it
 * runs ready work and sleeps only while it is unchanged, so a post arriving in between is not
 * missed. A process-wide registry lets wakeAll reach the loops of other threads, and a
 * process-wide counter of pending work tells runUntil whether it may move a test clock. Where both
 * locks are needed, the registry's is taken before a loop's.
 */
#include "foundation/RunLoop.h"

#include "foundation/Clock.h"
#include "foundation/TestClock.h"
#include "foundation/Timer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <sys/syscall.h>
#include <unistd.h>

namespace ns {

namespace {

// Both live to the very end: thread-local loops unregister when their threads end.
std::mutex& registryMutex() {
    static auto* m = new std::mutex;
    return *m;
}

std::set<RunLoop*>& registry() {
    static auto* loops = new std::set<RunLoop*>;
    return *loops;
}

std::atomic<int> pendingWork{0};

using SteadyTime = std::chrono::steady_clock::time_point;

// A deadline on the steady clock, so changes to the system time don't stretch or cut a wait. The
// cap of 1e7 seconds keeps the conversion to integer ticks in range: with nanosecond ticks, 1e12
// seconds would be 1e21, past the 9.2e18 a 64-bit count holds.
SteadyTime steadyAfter(TimeInterval seconds) {
    auto now = std::chrono::steady_clock::now();
    if (seconds <= 0)
        return now;
    if (seconds > 1e7)
        seconds = 1e7;
    return now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                     std::chrono::duration<double>(seconds));
}

} // namespace

// On Linux the first thread's id equals the process id; other threads have ids of their own.
bool isMainThread() {
    return ::syscall(SYS_gettid) == ::getpid();
}

RunLoop::RunLoop() {
    std::lock_guard<std::mutex> lock(registryMutex());
    registry().insert(this);
}

RunLoop::~RunLoop() {
    std::lock_guard<std::mutex> lock(registryMutex());
    registry().erase(this);
}

RunLoop& RunLoop::mainRunLoop() {
    // Never destroyed: other threads may post to it while the process ends.
    static RunLoop* loop = new RunLoop();
    return *loop;
}

namespace {

// Drops (and invalidates) the main loop's timers and, if asked, its tasks; answers whether there were any.
template <class Tasks, class Timers>
bool dropWork(std::mutex& mutex, Tasks& loopTasks, Timers& loopTimers, bool& stopped, bool tasksToo) {
    // The swapped-out work is invalidated and destroyed after the lock is released: a task's
    // captured objects may post to this loop as they die, which would deadlock on the mutex if it
    // were still held.
    Tasks tasks;
    Timers timers;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (tasksToo)
            tasks.swap(loopTasks);
        timers.swap(loopTimers);
        // Also forgets a stop() that no run() has consumed yet.
        stopped = false;
    }
    for (const auto& timer : timers)
        timer->invalidate();
    return !tasks.empty() || !timers.empty();
}

} // namespace

void RunLoop::settleMainRunLoop(TimeInterval timeout) {
    RunLoop& loop = mainRunLoop();
    auto dropTimers = [&loop] { dropWork(loop.mutex_, loop.tasks_, loop.timers_, loop.stopped_, false); };
    // Work on other threads (a connection on its way) ends through the tasks it posts here: those run,
    // the timers never fire (their clock may be gone).
    SteadyTime until = steadyAfter(timeout);
    while (hasPendingWork() && std::chrono::steady_clock::now() < until) {
        // Comes before each runReady, which would otherwise fire the timers that are due.
        dropTimers();
        unsigned long seen;
        {
            std::lock_guard<std::mutex> lock(loop.mutex_);
            seen = loop.wakeCount_;
        }
        if (loop.runReady())
            continue;
        std::unique_lock<std::mutex> lock(loop.mutex_);
        // Sleeps 10 ms at most, so the pending count and the deadline are looked at again even
        // when nobody wakes the loop.
        loop.wakeup_.wait_until(lock, steadyAfter(0.01),
                                [&] { return loop.wakeCount_ != seen || !loop.tasks_.empty(); });
    }
    // What is posted still runs (a task may be what clears a flag), a bounded number of rounds for a
    // task that posts itself again.
    for (int round = 0; round < 100; ++round) {
        dropTimers();
        if (!loop.runReady())
            break;
    }
    dropTimers();
}

void RunLoop::resetMainRunLoop() {
    RunLoop& loop = mainRunLoop();
    // Dropped tasks may post others as they go: until none is left.
    while (dropWork(loop.mutex_, loop.tasks_, loop.timers_, loop.stopped_, true)) {
    }
}

RunLoop& RunLoop::currentRunLoop() {
    if (isMainThread())
        return mainRunLoop();
    // Made on the thread's first request and destroyed when the thread ends, so a reference to it
    // must not be kept beyond that.
    thread_local std::unique_ptr<RunLoop> loop(new RunLoop());
    return *loop;
}

bool RunLoop::isCurrent() const {
    return this == &currentRunLoop();
}

void RunLoop::wake() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Raised under the mutex: a waiter is then either before its check, and sees the new
        // count, or already asleep, and gets the notification.
        ++wakeCount_;
    }
    wakeup_.notify_all();
}

void RunLoop::wakeAll() {
    // Held for the whole walk: a loop's destructor needs this lock to leave the registry, so no
    // loop can go away while it is being woken.
    std::lock_guard<std::mutex> lock(registryMutex());
    for (RunLoop* loop : registry())
        loop->wake();
}

void RunLoop::perform(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        tasks_.push_back(std::move(task));
        ++wakeCount_;
    }
    wakeup_.notify_all();
}

void RunLoop::addTimer(const std::shared_ptr<Timer>& timer) {
    if (!timer || !timer->isValid())
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Adding a timer twice keeps a single entry, but still wakes the loop, so that runUntil
        // works out its wait again.
        if (std::find(timers_.begin(), timers_.end(), timer) == timers_.end())
            timers_.push_back(timer);
        ++wakeCount_;
    }
    wakeup_.notify_all();
}

TimeInterval RunLoop::nextTimerFireDate() {
    std::lock_guard<std::mutex> lock(mutex_);
    TimeInterval next = 0;
    for (const auto& t : timers_) {
        if (!t->isValid())
            continue;
        TimeInterval f = t->fireDate().timeIntervalSince1970();
        if (next == 0 || f < next)
            next = f;
    }
    return next;
}

// Works in two steps: due timers are copied under the lock, then fired without it, since a
// callback may add timers here. The copies keep each timer alive meanwhile. With now at 100 and
// dates 90, 80, 100 and 120, the order is 80, 90, 100, and the last one stays.
bool RunLoop::fireDueTimers() {
    TimeInterval now = Clock::now();
    std::vector<std::shared_ptr<Timer>> due;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        timers_.erase(
            std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->isValid(); }),
            timers_.end());
        for (const auto& t : timers_)
            if (t->fireDate().timeIntervalSince1970() <= now)
                due.push_back(t);
    }
    // Stable, so timers with equal dates fire in the order they were added.
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a->fireDate() < b->fireDate(); });
    bool fired = false;
    for (const auto& t : due)
        fired = t->fireIfDue(now) || fired;
    if (fired) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Firing may have invalidated timers; they are let go now rather than at the next round.
        timers_.erase(
            std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->isValid(); }),
            timers_.end());
    }
    return fired;
}

bool RunLoop::runReady() {
    bool ran = fireDueTimers();
    size_t ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Fixes the size of this round: with three tasks queued, a fourth posted by the first
        // waits for the next call, so a task that posts itself again can't hold the loop here.
        ready = tasks_.size();
    }
    // One at a time, so that a task that runs this loop itself keeps the order.
    for (size_t i = 0; i < ready; ++i) {
        std::function<void()> task;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // A task that ran the loop itself may have used up the rest of the round.
            if (tasks_.empty())
                break;
            task = std::move(tasks_.front());
            // Taken off the queue before it is called, or a nested run would start the same task
            // again.
            tasks_.pop_front();
        }
        if (task)
            task();
        ran = true;
    }
    return ran;
}

bool RunLoop::runOnce(TimeInterval maxWait) {
    unsigned long seen;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        seen = wakeCount_;
    }
    if (runReady())
        return true;
    if (maxWait <= 0)
        return false;
    SteadyTime until = steadyAfter(maxWait);
    // With the system clock the wait is cut to the next timer: maxWait 1.0 and a timer 0.3 seconds
    // away give 0.3. Under a test clock, real time brings no timer closer, so only a wake or the
    // full wait ends it.
    if (!Clock::isTestClockActive()) {
        TimeInterval next = nextTimerFireDate();
        if (next > 0)
            until = std::min(until, steadyAfter(next - Clock::now()));
    }
    {
        std::unique_lock<std::mutex> lock(mutex_);
        wakeup_.wait_until(lock, until, [&] { return wakeCount_ != seen || !tasks_.empty(); });
    }
    return runReady();
}

void RunLoop::runUntilIdle() {
    while (runReady()) {
    }
}

// Ready work runs before the deadline is looked at, so even a timeout of 0 runs what is ready.
// done() is asked again once the loop is idle.
bool RunLoop::runUntil(const std::function<bool()>& done, TimeInterval timeout) {
    SteadyTime deadline = steadyAfter(timeout);
    while (true) {
        if (done())
            return true;
        unsigned long seen;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            seen = wakeCount_;
        }
        if (runReady())
            continue;
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        SteadyTime until = deadline;
        if (TestClock* clock = TestClock::current()) {
            // Moving the clock while outside work is pending would fire timers ahead of the task
            // that work is about to post, so in that case the loop just waits.
            if (pendingWork.load() == 0) {
                TimeInterval next = nextTimerFireDate();
                if (next > 0) {
                    // The clock jumps straight to the timer and never goes back: at 100 with the
                    // next timer at 130 it is set to 130, and the next pass fires it. A timer
                    // already due needs only that pass.
                    if (next > clock->now())
                        clock->set(next);
                    continue;
                }
            }
        } else {
            TimeInterval next = nextTimerFireDate();
            if (next > 0)
                until = std::min(until, steadyAfter(next - Clock::now()));
        }
        std::unique_lock<std::mutex> lock(mutex_);
        wakeup_.wait_until(lock, until, [&] { return wakeCount_ != seen || !tasks_.empty(); });
    }
}

void RunLoop::run() {
    while (true) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopped_) {
                // Consumed here, so run() can be called again later; a stop() made before run()
                // ends that run at once.
                stopped_ = false;
                return;
            }
        }
        // The wait is bounded because a stop() landing between the check above and runOnce's
        // reading of the count doesn't end the wait; the flag is then seen within about a second.
        runOnce(1.0);
    }
}

void RunLoop::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopped_ = true;
        ++wakeCount_;
    }
    wakeup_.notify_all();
}

RunLoop::PendingWork::PendingWork() {
    ++pendingWork;
}

bool RunLoop::hasPendingWork() {
    return pendingWork.load() > 0;
}

RunLoop::PendingWork::~PendingWork() {
    // Lowered before the wake, so that a loop waiting in runUntil reads the new count when it
    // decides whether to move the test clock.
    --pendingWork;
    RunLoop::wakeAll();
}

} // namespace ns
