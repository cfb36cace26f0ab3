#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace backendserver {

// A mutex under which no thread waits for ever. A plain mutex lets the
// thread that just released it (or any newcomer) take it again at once, so
// a few busy readers can keep a writer waiting indefinitely. Here waiters
// queue in order; normally the first of them competes with newcomers (which
// keeps the lock cheap when it changes hands often), but once a waiter has
// waited longer than `kPatience`, the lock is handed from one waiter to the
// next in order, newcomers queueing behind, until the queue is empty.
class FairMutex {
public:
    static constexpr std::chrono::milliseconds kPatience{50};

    void lock();
    void unlock();

private:
    struct Waiter {
        std::condition_variable wake;
        bool woken = false;
        bool handed = false;
    };

    std::mutex _mutex;
    bool _held = false;
    bool _inTurn = false; // handing over in order
    std::deque<Waiter*> _waiting;
};

} // namespace backendserver
