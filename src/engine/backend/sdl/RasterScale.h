#pragma once
#include <algorithm>
#include <cmath>

namespace engine::sdl {

// Rounds a rasterization scale up to the next of a few fixed steps per octave. Textures are
// made at these steps only, so resizing the window or animating a node's scale reuses a
// handful of textures instead of rasterizing anew every frame.
inline float RoundUpToRasterStep(float scale, int stepsPerOctave, float minScale, float maxScale) {
    if (!(scale > minScale)) return minScale;
    if (scale >= maxScale) return maxScale;
    const float steps = static_cast<float>(stepsPerOctave);
    // The small slack keeps float noise just above a step (1.0000001) from doubling memory.
    const float exponent = std::ceil(std::log2(scale) * steps - 0.02f) / steps;
    return std::clamp(std::exp2(exponent), minScale, maxScale);
}

}  // namespace engine::sdl
