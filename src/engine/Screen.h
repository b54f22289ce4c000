#pragma once

namespace engine {

// The device's screen (the window's drawable area) in pixels, set by the backend at start-up.
struct Screen {
    static inline int width = 750;
    static inline int height = 1334;
};

}  // namespace engine
