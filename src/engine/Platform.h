#pragma once
#include <cstdint>
#include <string>

#include "engine/Math.h"

namespace engine {
class Scene;

// Where the game shows itself and hears the player: a desktop window, an offscreen surface
// or a page's canvas. The run loop hands it the scene; it turns input into taps and the
// back key and draws the scene's frames.
class Platform {
public:
    virtual ~Platform() = default;
    virtual void Close() = 0;

    // The canvas in design units: 750 wide, at least 1334 high, taller on tall screens.
    virtual Vec2 CanvasSize() const = 0;
    // The drawable area in the units taps and `dump` rectangles use.
    virtual int PixelWidth() const = 0;
    virtual int PixelHeight() const = 0;

    // Hands pending input to the scene (taps, back key); false once the player closed the game.
    virtual bool PumpEvents(Scene& scene) = 0;
    // Sleeps until an event arrives or timeoutMs have passed (negative: until an event
    // arrives); returns whether an event came. A platform whose loop cannot block returns at once.
    virtual bool WaitForEvent(int timeoutMs) = 0;
    // Draws the scene and shows it.
    virtual void Present(Scene& scene) = 0;
    // Writes what was drawn last to a PNG file.
    virtual bool Screenshot(const std::string& file) = 0;
};

}  // namespace engine
