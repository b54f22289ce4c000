#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Platform.h"
#include "engine/backend/web/WebRenderer.h"

namespace engine::web {

// The browser backend: the page's canvas filling the window (the game letterboxed in it),
// mouse and touch as one finger, the game's keys (Escape, unless taken, and the browser's
// back gesture are the back key),
// WebAudio, local storage and new tabs for addresses. Sizes are in CSS pixels, as the page's
// taps and `dump` rectangles are; the drawing buffer has the screen's own density.
class WebPlatform : public Platform {
public:
    // The frame the loop runs: elapsed seconds since the last one began, whether input woke
    // it; returns the milliseconds until the next (0: the next animation frame, -1: none
    // until input).
    using Frame = std::function<int(double elapsed, bool inputCame)>;

    WebPlatform();
    ~WebPlatform() override;
    // Takes the canvas "#canvas", installs the audio device and the address opener.
    bool Open();
    void Close() override;

    Vec2 CanvasSize() const override;
    int PixelWidth() const override;
    int PixelHeight() const override;
    bool PumpEvents(Scene& scene) override;
    bool WaitForEvent(int /*timeoutMs*/) override { return false; }  // the browser's loop never blocks
    void Present(Scene& scene) override;
    bool Screenshot(const std::string& file) override;

    // Runs frames as the browser allows: on animation frames while something moves, after a
    // timer when something is due later, on input otherwise. Returns at once.
    void Run(Frame frame);
    // A sprite that fills the bars beside the canvas on a wide page; empty: the plain colour.
    void SetBackdrop(std::string sprite);
    // Draws again soon (the page's driver changed something).
    void Redraw();
    // The game closed (the back key's exit): back to the page the player came from, or, with
    // none, the game starts afresh.
    void Leave();
    // Called when the page is hidden or closed: the last moment to save.
    void OnHidden(std::function<void()> save);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::web
