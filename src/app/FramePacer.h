#pragma once

// The timing of the window's run loop, apart from the clock and the window so that it can be
// tested: how much game time each frame runs after a wake-up, and how long to sleep after it.
class FramePacer {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;
    // A longer stall that the loop did not choose (a dragged window, a debugger) runs as one
    // slow frame, not as a jump in the game.
    static constexpr double kLongestStall = 0.1;
    // Longer sleeps wait for an event alone.
    static constexpr double kLongestTimedSleep = 3600;

    struct Steps {
        double catchUp = 0;  // a frame run before the events are handed over (0: none)
        double frame = 0;    // the frame that takes the events
    };
    // The frames to run after `elapsed` real seconds since the last one began. A sleep the
    // loop chose counts in full, so countdowns keep real time. When an event ended the sleep,
    // the time slept runs first as a frame of its own: a motion that a tap starts then
    // begins with one frame's step instead of jumping by the length of the sleep.
    Steps OnWake(double elapsed, bool eventCame) const;

    // After a frame that took `spent` seconds, with the scene's next wake-up `untilDue`
    // seconds after that frame began: the milliseconds to sleep (rounded up, so the frame
    // that wakes finds its call due), 0 for none, -1 to wait for an event however long.
    int SleepAfterFrame(double untilDue, double spent);

private:
    double chosenSleep_ = 0;
};
