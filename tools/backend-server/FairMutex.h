#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace backendserver {

// A mutex taken in the order it was asked for. A plain mutex lets the
// thread that just released it take it again at once, so a few busy readers
// can keep a writer waiting for ever; here every waiter gets its turn.
class FairMutex {
public:
    void lock();
    void unlock();

private:
    std::mutex _mutex;
    std::condition_variable _turn;
    std::uint64_t _nextTicket = 0;
    std::uint64_t _serving = 0;
};

} // namespace backendserver
