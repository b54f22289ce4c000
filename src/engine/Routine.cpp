#include "engine/Routine.h"

#include "engine/Time.h"

namespace engine {
namespace {
bool IsDue(const WakeCondition& wake, bool endOfFrame) {
    switch (wake.kind) {
        case WakeCondition::Kind::Now:
            return !endOfFrame;
        case WakeCondition::Kind::GameTime:
            return !endOfFrame && Time::time() + 1e-9 >= wake.until;
        case WakeCondition::Kind::RealTime:
            return !endOfFrame && Time::unscaledTime() + 1e-9 >= wake.until;
        case WakeCondition::Kind::NextFrame:
            return !endOfFrame && Time::frameCount() > wake.frame;
        case WakeCondition::Kind::EndOfFrame:
            return endOfFrame;
        case WakeCondition::Kind::Until:
            return !endOfFrame && (!wake.condition || wake.condition());
        case WakeCondition::Kind::Child:
            return false;
    }
    return false;
}

// Steps a routine and, first, the routine it awaits; returns true while unfinished.
bool StepHandle(Routine::Handle handle, bool endOfFrame) {
    auto& promise = handle.promise();
    if (promise.child) {
        if (!StepHandle(promise.child, endOfFrame)) {
            promise.child.destroy();
            promise.child = {};
            promise.wake = {};
        } else {
            return true;
        }
    }
    if (IsDue(promise.wake, endOfFrame)) handle.resume();
    return !handle.done();
}
}  // namespace

WakeUp Routine::NextWakeUp() const {
    if (done()) return WakeUp::Never();
    Handle handle = handle_;
    while (handle.promise().wake.kind == WakeCondition::Kind::Child && handle.promise().child)
        handle = handle.promise().child;
    const WakeCondition& wake = handle.promise().wake;
    switch (wake.kind) {
        case WakeCondition::Kind::GameTime:
            return WakeUp::AtGameTime(wake.until);
        case WakeCondition::Kind::RealTime:
            return WakeUp::AtRealTime(wake.until);
        default:
            return WakeUp::Now();  // the next frame, its end, or a condition polled each frame
    }
}

bool Routine::Step(bool endOfFrame) {
    if (done()) return false;
    return StepHandle(handle_, endOfFrame);
}

bool Routine::await_suspend(Handle parent) noexcept {
    auto child = release();
    child.resume();  // the awaited routine starts at once, up to its first wait
    if (child.done()) {
        child.destroy();
        return false;  // nothing to wait for: the awaiting routine goes on at once
    }
    parent.promise().child = child;
    parent.promise().wake = {WakeCondition::Kind::Child, 0, 0, {}};
    return true;
}

void Wait::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wake = {WakeCondition::Kind::GameTime, Time::time() + seconds, 0, {}};
}
void WaitRealtime::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wake = {WakeCondition::Kind::RealTime, Time::unscaledTime() + seconds, 0, {}};
}
void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wake = {WakeCondition::Kind::NextFrame, 0, Time::frameCount(), {}};
}
void EndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wake = {WakeCondition::Kind::EndOfFrame, 0, 0, {}};
}
void WaitUntil::await_suspend(Routine::Handle h) const {
    h.promise().wake = {WakeCondition::Kind::Until, 0, 0, condition};
}

}  // namespace engine
