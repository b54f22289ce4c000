#include "app/FramePacer.h"

#include <algorithm>
#include <cmath>

FramePacer::Steps FramePacer::OnWake(double elapsed, bool eventCame) const {
    const double longest = kLongestStall + chosenSleep_;
    if (eventCame && elapsed > 2 * kFrameSeconds) return {std::min(elapsed - kFrameSeconds, longest), kFrameSeconds};
    return {0, std::min(elapsed, longest)};
}

int FramePacer::SleepAfterFrame(double untilDue, double spent) {
    // While something moves the next frame comes one frame's time after this one began.
    chosenSleep_ = std::max(kFrameSeconds, untilDue) - spent;
    if (chosenSleep_ <= 0) {
        chosenSleep_ = 0;
        return 0;
    }
    if (chosenSleep_ >= kLongestTimedSleep) return -1;
    return static_cast<int>(std::ceil(chosenSleep_ * 1000));
}
