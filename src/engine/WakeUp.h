#pragma once
#include <algorithm>
#include <limits>

#include "engine/Time.h"

namespace engine {

// When something next needs a frame: at once (it moves), at a moment of game or real time
// (a countdown's next tick, a delayed call), or never until input comes. The windowed run
// loop sleeps until the earliest of these; headless runs step every frame regardless.
class WakeUp {
public:
    static WakeUp Now() { return WakeUp(Clock::Real, -kNever); }
    static WakeUp Never() { return WakeUp(Clock::Real, kNever); }
    static WakeUp AtGameTime(double time) { return WakeUp(Clock::Game, time); }
    static WakeUp AtRealTime(double unscaledTime) { return WakeUp(Clock::Real, unscaledTime); }
    static WakeUp InGameSeconds(double seconds) { return AtGameTime(Time::time() + seconds); }

    // Real seconds from the current frame until then: 0 for now, infinity for never. Game
    // time that stands still (a time scale of 0) never reaches its moment.
    double SecondsFromNow() const {
        if (at_ >= kNever) return kNever;
        double seconds = 0;
        if (clock_ == Clock::Real) {
            seconds = at_ - Time::unscaledTime();
        } else {
            if (Time::timeScale() <= 0) return kNever;
            seconds = (at_ - Time::time()) / Time::timeScale();
        }
        return std::max(0.0, seconds);
    }
    static WakeUp Earliest(const WakeUp& a, const WakeUp& b) {
        return a.SecondsFromNow() <= b.SecondsFromNow() ? a : b;
    }
    bool IsNow() const { return SecondsFromNow() <= 0; }
    bool IsNever() const { return at_ >= kNever; }

    static constexpr double kNever = std::numeric_limits<double>::infinity();

private:
    enum class Clock { Game, Real };
    WakeUp(Clock clock, double at) : clock_(clock), at_(at) {}
    Clock clock_;
    double at_;
};

}  // namespace engine
