// The table store's lock: a waiter gets it even while another thread
// releases and takes it again without pause.

#include "FairMutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using namespace backendserver;

TEST(FairMutex, AWaiterIsNotOvertakenForEver) {
    FairMutex mutex;
    std::atomic<bool> waiterHadIt{false};
    mutex.lock();
    std::thread waiter([&] {
        std::lock_guard lock(mutex);
        waiterHadIt = true;
    });
    // The waiter queues and waits past its patience while the lock is held.
    std::this_thread::sleep_for(FairMutex::kPatience * 4);
    int cycles = 0;
    while (!waiterHadIt && cycles < 1000000) {
        mutex.unlock();
        mutex.lock();
        ++cycles;
    }
    mutex.unlock();
    waiter.join();
    EXPECT_TRUE(waiterHadIt) << "overtaken " << cycles << " times";
}

TEST(FairMutex, ExcludesWhileManyThreadsTakeIt) {
    FairMutex mutex;
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 5000; ++i) {
                std::lock_guard lock(mutex);
                ++counter;
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(counter, 8 * 5000);
}
