/*
 * Calls a block once or repeatedly when clock time reaches fireTime_. The factories build the
 * timer through make_shared, and the scheduled ones also add it to the current run loop, a friend
 * that can call fireIfDue. mutex_ guards valid_, block_ and fireTime_. Both ways of firing copy
 * the block under the lock and call it after release, so a block can invalidate its own timer
 * without a deadlock.
 */
#include "foundation/Timer.h"

#include "foundation/Clock.h"
#include "foundation/RunLoop.h"

namespace ns {

namespace {
// A timer of no interval fires as soon as it can, once per pass when repeating.
constexpr TimeInterval kMinimumInterval = 0.0001;
} // namespace

// interval_ is declared before fireTime_, so the sum uses the raised interval: 0 gives a first
// date 0.0001 after now.
Timer::Timer(TimeInterval interval, bool repeats, Block block, Value userInfo)
    : interval_(interval > 0 ? interval : kMinimumInterval), repeats_(repeats), block_(std::move(block)),
      userInfo_(std::move(userInfo)), fireTime_(Clock::now() + interval_) {}

std::shared_ptr<Timer> Timer::timerWithTimeIntervalRepeatsBlock(TimeInterval interval, bool repeats,
                                                                Block block) {
    return std::make_shared<Timer>(interval, repeats, std::move(block), Value());
}

std::shared_ptr<Timer> Timer::scheduledTimerWithTimeIntervalRepeatsBlock(TimeInterval interval, bool repeats,
                                                                         Block block) {
    auto timer = timerWithTimeIntervalRepeatsBlock(interval, repeats, std::move(block));
    RunLoop::currentRunLoop().addTimer(timer);
    return timer;
}

std::shared_ptr<Timer>
Timer::scheduledTimerWithTimeIntervalTargetSelectorUserInfoRepeats(TimeInterval interval, Block selector,
                                                                   Value userInfo, bool repeats) {
    auto timer = std::make_shared<Timer>(interval, repeats, std::move(selector), std::move(userInfo));
    RunLoop::currentRunLoop().addTimer(timer);
    return timer;
}

void Timer::invalidate() {
    Block dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        valid_ = false;
        // Released outside the lock: the block may hold the last reference to its owner.
        dropped = std::move(block_);
        // A moved-from std::function may still hold something, so it is emptied explicitly.
        block_ = nullptr;
    }
}

bool Timer::isValid() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return valid_;
}

Date Timer::fireDate() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return Date::dateWithTimeIntervalSince1970(fireTime_);
}

// Does not move fireTime_, so a repeating timer keeps its schedule.
void Timer::fire() {
    Block block;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!valid_)
            return;
        block = block_;
    }
    // The block may drop the last other reference; this one keeps the timer alive until invalidate
    // has run.
    auto keep = shared_from_this();
    if (block)
        block(*this);
    if (!repeats_)
        invalidate();
}

bool Timer::fireIfDue(TimeInterval now) {
    Block block;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!valid_ || fireTime_ > now)
            return false;
        block = block_;
        if (repeats_) {
            // Missed firings are skipped: the next date is the first one after now.
            TimeInterval next = fireTime_ + interval_;
            // With fireTime_ 10, interval 2 and now 15, next is 12; 3 / 2 cuts to 1, plus 1 is 2
            // intervals, giving 16.
            if (next <= now)
                next += (static_cast<long long>((now - next) / interval_) + 1) * interval_;
            fireTime_ = next;
        }
    }
    auto keep = shared_from_this();
    if (block)
        block(*this);
    if (!repeats_)
        invalidate();
    return true;
}

} // namespace ns
