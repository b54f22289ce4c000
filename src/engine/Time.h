#pragma once

namespace engine {

// Frame time, game time and real time. Only the run loop (or a test) advances it.
class Time {
public:
    static float deltaTime() { return delta_; }
    static float unscaledDeltaTime() { return unscaledDelta_; }
    static double time() { return time_; }  // scaled game time since start
    static double unscaledTime() { return unscaledTime_; }
    static double realtimeSinceStartup() { return unscaledTime_; }
    static long frameCount() { return frames_; }
    static float fixedDeltaTime() { return fixedDelta_; }
    static void SetFixedDeltaTime(float seconds) { fixedDelta_ = seconds > 0 ? seconds : 0.02f; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }

    // Called once per frame by the scene before anything else runs.
    static void BeginFrame(float unscaledSeconds) {
        unscaledDelta_ = unscaledSeconds;
        delta_ = unscaledSeconds * timeScale_;
        unscaledTime_ += unscaledSeconds;
        time_ += delta_;
        ++frames_;
    }
    static void Reset() {
        delta_ = unscaledDelta_ = 0;
        time_ = unscaledTime_ = 0;
        frames_ = 0;
        fixedDelta_ = 0.02f;
        timeScale_ = 1;
        targetFrameRate_ = 60;
    }

private:
    static inline float delta_ = 0, unscaledDelta_ = 0;
    static inline double time_ = 0, unscaledTime_ = 0;
    static inline long frames_ = 0;
    static inline float fixedDelta_ = 0.02f;
    static inline float timeScale_ = 1;
    static inline int targetFrameRate_ = 60;
};

}  // namespace engine
