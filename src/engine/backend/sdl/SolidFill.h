#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/backend/sdl/SdlHandles.h"

namespace engine::sdl {

// Translucent rectangles for the software renderer. SDL blends a filled rectangle pixel by
// pixel, five times slower than it copies an alpha-less texture with one alpha for all; a
// dimmed full-screen backdrop behind a dialog would take most of a frame. So the colour goes
// into a strip of texture without alpha channel once, and the rectangle is tiled with copies
// of the strip faded by the colour's alpha (which also makes a fading backdrop free).
class SolidFill {
public:
    explicit SolidFill(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Fills the pixel rectangle, clipped to clip; false when it could not (the caller fills).
    bool Fill(const SDL_Rect& rect, const SDL_Rect& clip, SDL_Color color);

private:
    static constexpr int kRows = 64;
    struct Strip {
        TexturePtr texture;
        uint32_t rgb = 0;
        long lastUsed = -1;
    };
    SDL_Texture* StripFor(uint32_t rgb, int width);

    SDL_Renderer* renderer_;
    std::array<Strip, 4> strips_;  // a few colours at once: fades, several dim layers
    int width_ = 0;
    long uses_ = 0;
    std::vector<uint32_t> pixels_;
};

}  // namespace engine::sdl
