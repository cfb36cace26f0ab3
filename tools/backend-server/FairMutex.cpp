/*
 * Keeps the lock's state in flags and a queue guarded by an inner std::mutex. Waiting threads
 * sleep, each on its own condition variable. unlock() either frees the lock and wakes the first
 * waiter to try for it, or passes it on still held.
 */
#include "FairMutex.h"

#include <algorithm>

namespace backendserver {

void FairMutex::lock() {
    std::unique_lock lock(_mutex);
    if (!_held && !_inTurn) {
        _held = true;
        return;
    }
    Waiter waiter;
    const auto since = std::chrono::steady_clock::now();
    _waiting.push_back(&waiter);
    for (;;) {
        waiter.wake.wait(lock, [&] { return waiter.woken || waiter.handed; });
        if (waiter.handed) {
            return; // taken off the queue and given the lock by unlock()
        }
        // Being woken is only leave to try: a newcomer may have locked first, and the waiter then
        // keeps its place in the queue.
        waiter.woken = false;
        if (!_held) {
            _held = true;
            _waiting.erase(std::find(_waiting.begin(), _waiting.end(), &waiter));
            return;
        }
        if (std::chrono::steady_clock::now() - since > kPatience) {
            _inTurn = true;
        }
    }
}

void FairMutex::unlock() {
    std::lock_guard lock(_mutex);
    if (_waiting.empty()) {
        _held = false;
        _inTurn = false;
        return;
    }
    Waiter* first = _waiting.front();
    if (_inTurn) {
        _waiting.pop_front();
        first->handed = true; // the lock stays held, by the first waiter now
        if (_waiting.empty()) {
            _inTurn = false;
        }
    } else {
        _held = false;
        first->woken = true;
    }
    // Notified under _mutex because the Waiter lives on the other thread's stack and is gone once
    // its lock() returns.
    first->wake.notify_one();
}

} // namespace backendserver
