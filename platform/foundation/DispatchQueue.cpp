/*
 * Sends tasks either to the main run loop or to a pool of four threads that starts with the first
 * global task. Delayed tasks for both queues wait on a main run loop timer, so they come due only
 * while that loop runs.
 */
#include "foundation/DispatchQueue.h"

#include "foundation/RunLoop.h"
#include "foundation/Timer.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ns {

namespace {

// The global queue's threads. Tasks run in any order, several at once; each
// holds a RunLoop::PendingWork until it has run.
class ThreadPool {
public:
    explicit ThreadPool(size_t threads) {
        for (size_t i = 0; i < threads; ++i)
            workers_.emplace_back([this] { work(); });
    }

    // Waits for the tasks already running; those still queued are dropped, because work() checks
    // stopping_ before it takes another.
    ~ThreadPool() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        ready_.notify_all();
        for (auto& w : workers_)
            w.join();
    }

    void add(std::function<void()> task) {
        // Shared because std::function needs a copyable callable.
        auto pending = std::make_shared<RunLoop::PendingWork>();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            tasks_.push_back([task = std::move(task), pending]() mutable {
                task();
                // The task's captures are destroyed before the pending work is released, so their
                // destructors still count as part of the work.
                task = nullptr;
                pending.reset();
            });
        }
        ready_.notify_one();
    }

private:
    void work() {
        while (true) {
            std::function<void()> task;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                ready_.wait(lock, [&] { return stopping_ || !tasks_.empty(); });
                if (stopping_)
                    return;
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            // Runs without the lock, so other workers can take tasks meanwhile and a task may
            // itself call add().
            task();
        }
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

ThreadPool& pool() {
    static ThreadPool threads(4);
    return threads;
}

} // namespace

DispatchQueue& DispatchQueue::main() {
    static DispatchQueue queue(true);
    return queue;
}

DispatchQueue& DispatchQueue::global() {
    static DispatchQueue queue(false);
    return queue;
}

void DispatchQueue::async(std::function<void()> task) {
    if (isMain_)
        RunLoop::mainRunLoop().perform(std::move(task));
    else
        pool().add(std::move(task));
}

void DispatchQueue::after(TimeInterval seconds, std::function<void()> task) {
    auto timer =
        Timer::timerWithTimeIntervalRepeatsBlock(seconds, false, [this, task = std::move(task)](Timer&) {
            // The timer already fires on the main run loop, so a main-queue task runs at once
            // instead of being queued again.
            if (isMain_)
                task();
            else
                async(task);
        });
    RunLoop::mainRunLoop().addTimer(timer);
}

} // namespace ns
