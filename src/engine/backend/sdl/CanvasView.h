#pragma once
#include "engine/Math.h"

namespace engine::sdl {

// Where the design canvas sits in the drawable area: a uniform scale (pixels per unit) and
// the pixel of the canvas's top-left corner. The canvas is centred; bars fill the rest.
struct CanvasView {
    static constexpr float kWidth = 750;
    static constexpr float kMinHeight = 1334;

    // 750 units wide and at least 1334 high; taller screens get a taller canvas, wider ones
    // keep 750 × 1334 and are letterboxed, so nothing is ever stretched.
    static Vec2 CanvasFor(int pixelWidth, int pixelHeight);
    static CanvasView Fit(Vec2 canvas, int pixelWidth, int pixelHeight);

    // Canvas points have the origin at the centre and y up; pixels start top-left, y down.
    Vec2 ToPixel(Vec2 canvasPoint) const {
        return {left + (canvasPoint.x + canvas.x * 0.5f) * scale, top + (canvas.y * 0.5f - canvasPoint.y) * scale};
    }
    Vec2 ToCanvas(Vec2 pixel) const {
        return {(pixel.x - left) / scale - canvas.x * 0.5f, canvas.y * 0.5f - (pixel.y - top) / scale};
    }

    Vec2 canvas{kWidth, kMinHeight};
    float scale = 1;
    float left = 0, top = 0;
};

}  // namespace engine::sdl
