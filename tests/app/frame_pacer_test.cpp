// The window loop's timing: frames come at 60 a second while something moves, the loop
// sleeps until the next thing is due while nothing does, and a tap that ends a long sleep
// gets a frame of ordinary length.
#include <gtest/gtest.h>

#include <limits>

#include "app/FramePacer.h"

namespace {
constexpr double kFrame = FramePacer::kFrameSeconds;
constexpr double kNever = std::numeric_limits<double>::infinity();

TEST(FramePacerTest, SleepsUntilTheNextThingIsDue) {
    struct Case {
        const char* what;
        double untilDue, spent;
        int milliseconds;
    };
    const Case cases[] = {
        {"something moves: the rest of the frame", 0, 0.004, 13},
        {"something due within the frame: the rest of the frame", 0.010, 0.004, 13},
        {"a frame that took longer than its budget: no sleep", 0, 0.020, 0},
        {"a countdown's next second, rounded up", 0.9995, 0.0002, 1000},
        {"nothing due: until an event", kNever, 0.001, -1},
        {"due in two hours: until an event or then", 7200, 0.001, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePacer pacer;
        EXPECT_EQ(pacer.SleepAfterFrame(c.untilDue, c.spent), c.milliseconds);
    }
}

TEST(FramePacerTest, RunsTheTimeThatPassedAsTheGameSeesIt) {
    struct Case {
        const char* what;
        double chosenSleep;  // what the loop chose to sleep before
        double elapsed;
        bool eventCame;
        double catchUp, frame;
    };
    const Case cases[] = {
        {"a frame at 60 Hz", kFrame, kFrame, false, 0, kFrame},
        {"a chosen sleep counts in full", 1.0, 1.0, false, 0, 1.0},
        {"a stall that was not chosen is cut short", kFrame, 5.0, false, 0, FramePacer::kLongestStall + kFrame},
        {"a tap after a long sleep: the sleep first, then a frame for the tap", kNever, 30.0, true, 30.0 - kFrame,
         kFrame},
        {"a tap during a countdown's second", 1.0, 0.4, true, 0.4 - kFrame, kFrame},
        {"a tap while something moves", kFrame, kFrame, true, 0, kFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePacer pacer;
        // The sleep chosen after the last frame (which took no time) sets what counts in full.
        pacer.SleepAfterFrame(c.chosenSleep, 0);
        const FramePacer::Steps steps = pacer.OnWake(c.elapsed, c.eventCame);
        EXPECT_NEAR(steps.catchUp, c.catchUp, 1e-9);
        EXPECT_NEAR(steps.frame, c.frame, 1e-9);
    }
}
}  // namespace
