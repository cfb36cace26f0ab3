/*
 * Records when a suspended coroutine may go on, and resumes or destroys its frame, which has a
 * single owner.
 */
#include "engine/Coroutine.h"

#include "engine/Engine.h"
#include "engine/Time.h"

namespace engine {

std::suspend_always Coroutine::promise_type::await_transform(WaitForSeconds w) {
    waitsForTime = true;
    // At time 2.0 in frame 10, a wait of 0.5 gives 2.5 and frame 11; a wait of 0 still lasts until
    // frame 11.
    resumeAtTime = Engine::get().exactTime() + w.seconds;
    resumeAtFrame = Time::frameCount() + 1;
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(NextFrame) {
    waitsForTime = false;
    resumeAtFrame = Time::frameCount() + 1;
    return {};
}

Coroutine& Coroutine::operator=(Coroutine&& o) noexcept {
    if (this != &o) {
        if (handle_)
            handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (handle_)
        handle_.destroy();
}

bool Coroutine::ready(long frame, double time) const {
    if (done())
        return false;
    const auto& p = handle_.promise();
    if (frame < p.resumeAtFrame)
        return false;
    // The tolerance keeps rounding in the summed clock from costing a wait one more frame.
    return !p.waitsForTime || time + kClockTolerance >= p.resumeAtTime;
}

void Coroutine::resume() {
    if (done())
        return;
    handle_.resume();
    if (auto e = handle_.promise().error) {
        // Cleared first, so the exception is raised once.
        handle_.promise().error = nullptr;
        std::rethrow_exception(e);
    }
}

} // namespace engine
