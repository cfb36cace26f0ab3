#pragma once

#include "foundation/TimeInterval.h"

#include <functional>

namespace ns {

// Where work runs: the main queue (the main run loop) or the global queue
// (a small pool of background threads).
class DispatchQueue {
public:
    static DispatchQueue& main();
    static DispatchQueue& global();

    void async(std::function<void()> task);
    // After the given clock seconds (a one-shot timer on the main run loop,
    // which then hands the task to this queue).
    void after(TimeInterval seconds, std::function<void()> task);

    bool isMain() const { return isMain_; }

private:
    explicit DispatchQueue(bool isMain) : isMain_(isMain) {}
    bool isMain_;
};

} // namespace ns
