#pragma once

#include "foundation/TimeInterval.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace ns {

class Timer;

// One per thread: runs tasks posted to it, in order, and the timers
// scheduled on it when their fire date (clock time) has come.
class RunLoop {
public:
    static RunLoop& mainRunLoop();
    // For tests, on the main thread. settleMainRunLoop: while outside work is
    // pending (see PendingWork), up to timeout real seconds, then until none
    // is ready, runs the tasks posted to the main loop (never its timers,
    // which are dropped), so that the work a test began ends.
    // resetMainRunLoop: the loop drops its tasks and timers unrun and may run
    // again, as in a new process.
    static void settleMainRunLoop(TimeInterval timeout = 10);
    static void resetMainRunLoop();
    static RunLoop& currentRunLoop();

    // Thread-safe; the task runs on this loop's thread, after those posted before it.
    void perform(std::function<void()> task);
    // Schedules a timer on this loop; the loop keeps it until it is
    // invalidated (or has fired, when not repeating).
    void addTimer(const std::shared_ptr<Timer>& timer);

    // Runs due timers and the tasks ready now; when nothing was ready, waits
    // up to maxWait real seconds for a post (or a timer of the system clock
    // becoming due) and runs that. Answers whether anything ran.
    bool runOnce(TimeInterval maxWait = 0);
    // Runs until no task is ready and no timer is due at the current clock
    // time; never waits for future timers.
    void runUntilIdle();
    // Runs until done() answers true, waiting for posts from other threads.
    // With a TestClock and no outside work pending (see PendingWork), an idle
    // loop moves the clock to its next timer. False when timeout real
    // seconds pass first.
    bool runUntil(const std::function<bool()>& done, TimeInterval timeout = 10);
    // Runs until stop().
    void run();
    void stop();

    // The fire date of the earliest scheduled timer; 0 when there is none.
    TimeInterval nextTimerFireDate();
    bool isCurrent() const;

    // While one is alive, work on another thread is expected to post to a run
    // loop, so runUntil waits for it instead of moving a test clock on.
    // ns::DispatchQueue::global() holds one per task.
    class PendingWork {
    public:
        PendingWork();
        ~PendingWork();
        PendingWork(const PendingWork&) = delete;
        PendingWork& operator=(const PendingWork&) = delete;
    };
    // Whether any PendingWork is alive (work on another thread will still post).
    static bool hasPendingWork();

    // Wakes every waiting loop (the test clock moved).
    static void wakeAll();

    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

private:
    RunLoop();
    bool runReady();
    bool fireDueTimers();
    void wake();

    std::mutex mutex_;
    std::condition_variable wakeup_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::shared_ptr<Timer>> timers_;
    unsigned long wakeCount_ = 0;
    bool stopped_ = false;
};

// Whether the calling thread is the process's main thread.
bool isMainThread();

} // namespace ns
