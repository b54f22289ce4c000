#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "engine/WakeUp.h"

namespace engine {

// What a suspended routine waits for.
struct WakeCondition {
    enum class Kind { Now, GameTime, RealTime, NextFrame, EndOfFrame, Until, Child };
    Kind kind = Kind::Now;
    double until = 0;                 // GameTime / RealTime: resume when the clock reaches this
    long frame = 0;                   // NextFrame: resume in a frame after this one
    std::function<bool()> condition;  // Until
};

// A resumable routine, written as a C++20 coroutine:
//   Routine Blink() { while (true) { co_await Wait(0.5f); Toggle(); } }
// It belongs to the Behaviour that started it and ends with it.
class Routine {
public:
    struct promise_type {
        WakeCondition wake;
        std::coroutine_handle<promise_type> child;  // a routine this one awaits
        // A routine stopped while it awaits another takes the awaited one with it.
        ~promise_type() {
            if (child) child.destroy();
        }
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }  // nothing is thrown across a routine
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    // Resumes the routine if what it waits for has come; returns true while it is unfinished.
    bool Step(bool endOfFrame);
    // When the routine (or the one it awaits) can next go on; polled conditions are "now".
    WakeUp NextWakeUp() const;
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting another routine runs it to its end first.
    bool await_ready() const noexcept { return done(); }
    bool await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Awaitables
struct Wait {  // seconds of game time
    float seconds;
    bool await_ready() const noexcept { return seconds <= 0; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitRealtime {
    float seconds;
    bool await_ready() const noexcept { return seconds <= 0; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
