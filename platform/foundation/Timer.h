#pragma once

#include "foundation/Date.h"
#include "foundation/Value.h"

#include <functional>
#include <memory>
#include <mutex>

namespace ns {

class RunLoop;

// A one-shot or repeating callback on a run loop, due by clock time.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Block = std::function<void(Timer&)>;

    // Scheduled on the current thread's run loop.
    static std::shared_ptr<Timer> scheduledTimerWithTimeIntervalRepeatsBlock(TimeInterval interval,
                                                                             bool repeats, Block block);
    static std::shared_ptr<Timer>
    scheduledTimerWithTimeIntervalTargetSelectorUserInfoRepeats(TimeInterval interval, Block selector,
                                                                ns::Value userInfo, bool repeats);
    // Not scheduled: hand it to RunLoop::addTimer.
    static std::shared_ptr<Timer> timerWithTimeIntervalRepeatsBlock(TimeInterval interval, bool repeats,
                                                                    Block block);

    // Stops it for good; the run loop lets it go. Thread-safe.
    void invalidate();
    bool isValid() const;
    Date fireDate() const;
    TimeInterval timeInterval() const { return interval_; }
    const ns::Value& userInfo() const { return userInfo_; }
    // Runs the block now; a one-shot timer is then invalidated.
    void fire();

    Timer(TimeInterval interval, bool repeats, Block block, ns::Value userInfo);

private:
    friend class RunLoop;
    // Called by the run loop when due; answers whether it stays scheduled.
    bool fireIfDue(TimeInterval now);

    mutable std::mutex mutex_;
    TimeInterval interval_;
    bool repeats_;
    Block block_;
    ns::Value userInfo_;
    TimeInterval fireTime_ = 0;
    bool valid_ = true;
};

} // namespace ns
