#pragma once
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Platform.h"
#include "engine/backend/sdl/RendererChoice.h"

namespace engine::sdl {

struct WindowOptions {
    std::string title = "LineUp";
    int width = 450;  // window size in pixels; the design canvas is scaled to fit it
    int height = 800;
    bool offscreen = false;                          // draw into a memory surface, no window (screenshots, smoke tests)
    RendererChoice renderer = RendererChoice::Auto;  // an offscreen surface always draws in software
    bool audio = true;
    std::string icon;      // an image file (SVG or PNG) for the window's icon; empty: none
    std::string backdrop;  // a sprite that fills the bars beside the canvas; empty: plain colour
};

// The desktop backend: a resizable portrait window (or an offscreen surface), a renderer
// with a software fallback, the mouse as a finger, Escape and the Android back key as the
// back key, and SDL2_mixer channels for the audio device.
class SdlPlatform : public Platform {
public:
    SdlPlatform();
    ~SdlPlatform() override;

    // Opens the window and installs the SDL audio device and the desktop URL opener.
    bool Open(const WindowOptions& options);
    void Close() override;

    // Width ÷ height of the drawable area in pixels (the phone's screen on a phone).
    float PixelAspect() const;
    // The canvas in design units: 750 wide, at least 1334 high, taller on tall windows.
    Vec2 CanvasSize() const override;

    // Hands pending window events to the scene (taps, back key); false once the window was closed.
    bool PumpEvents(Scene& scene) override;
    // Sleeps until an event arrives or timeoutMs have passed (a negative timeout: until an
    // event arrives); returns whether an event came.
    bool WaitForEvent(int timeoutMs) override;
    // Draws the scene and shows it.
    void Present(Scene& scene) override;
    // Writes what was drawn last to a PNG file.
    bool Screenshot(const std::string& file) override;
    // Reads one pixel of the last frame (render smoke tests), 0xRRGGBBAA.
    uint32_t ReadPixel(int x, int y);
    int PixelWidth() const override;
    int PixelHeight() const override;

    // A message box with one button, for what stops the game before it opens its window;
    // false where none can be shown (no display).
    static bool ShowMessage(const std::string& title, const std::string& text);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::sdl
