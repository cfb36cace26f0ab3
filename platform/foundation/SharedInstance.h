#pragma once

#include <memory>
#include <mutex>

namespace ns {

// The holder of a class's shared instance: made on first use, under a lock,
// then answered to every thread. Tests drop it with reset() so that the next
// use makes a fresh one, as a new process would. The instance's class makes
// it (it may keep its constructor private): instance() passes the factory.
template <class T> class SharedInstance {
public:
    // The one holder of T's instance in the program.
    static SharedInstance& shared() {
        static SharedInstance holder;
        return holder;
    }

    template <class Make> std::shared_ptr<T> get(Make make) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!instance_)
            instance_ = make();
        return instance_;
    }

    // Whether the instance has been made (and not dropped since).
    bool exists() {
        std::lock_guard<std::mutex> lock(mutex_);
        return instance_ != nullptr;
    }

    // The old instance goes outside the lock: its destructor may ask for others.
    void reset() {
        std::shared_ptr<T> old;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            old = std::move(instance_);
        }
    }

private:
    std::mutex mutex_;
    std::shared_ptr<T> instance_;
};

} // namespace ns
