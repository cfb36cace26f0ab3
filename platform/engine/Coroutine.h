#pragma once

#include <coroutine>
#include <exception>

namespace engine {

// Wait a number of seconds of scaled game time (at least until the next frame).
struct WaitForSeconds {
    float seconds;
};
// Wait until the next frame's coroutine step.
struct NextFrame {};

// A script coroutine: a member function returning Coroutine and suspending with
// co_await WaitForSeconds{s} or co_await NextFrame{}. The engine resumes it once per frame
// after Update while its wait is over; its owner starts and stops it (see MonoBehaviour).
class Coroutine {
public:
    struct promise_type {
        bool waitsForTime = false;
        double resumeAtTime = 0;
        long resumeAtFrame = 0;
        std::exception_ptr error;

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(NextFrame);
    };

    Coroutine() = default;
    Coroutine(Coroutine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Coroutine& operator=(Coroutine&& o) noexcept;
    ~Coroutine();

    bool done() const { return !handle_ || handle_.done(); }
    // Whether its wait is over at this frame and time.
    bool ready(long frame, double time) const;
    // Runs to the next suspension; rethrows an exception the coroutine raised.
    void resume();

private:
    explicit Coroutine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

} // namespace engine
