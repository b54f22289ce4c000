#pragma once
#include "engine/Renderer.h"
#include "engine/backend/sdl/CanvasView.h"

namespace engine::web {

// Draws the scene on the page's canvas with its 2-D context: sprites are the SVG files as
// the browser rasterizes them, texts the canvas's own text drawing in the page's fonts
// (with Chinese faces first). The canvas is fitted into the drawing buffer with bars around it.
class WebRenderer : public Renderer {
public:
    void BeginFrame(Vec2 canvasSize) override;
    void DrawImage(const ImageDraw& image) override;
    void DrawText(const TextDraw& text) override;
    void EndFrame() override;

private:
    // The canvas-context transform for a node: its local space, y down, in buffer pixels.
    void SetTransform(const Affine& world) const;
    sdl::CanvasView view_;
};

}  // namespace engine::web
