#include "engine/backend/sdl/CanvasView.h"

#include <algorithm>

namespace engine::sdl {

Vec2 CanvasView::CanvasFor(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) return {kWidth, kMinHeight};
    const float height = kWidth * static_cast<float>(pixelHeight) / static_cast<float>(pixelWidth);
    return {kWidth, std::max(kMinHeight, height)};
}

CanvasView CanvasView::Fit(Vec2 canvas, int pixelWidth, int pixelHeight) {
    CanvasView view;
    if (canvas.x <= 0 || canvas.y <= 0) canvas = {kWidth, kMinHeight};
    view.canvas = canvas;
    const float width = static_cast<float>(std::max(pixelWidth, 1));
    const float height = static_cast<float>(std::max(pixelHeight, 1));
    view.scale = std::min(width / canvas.x, height / canvas.y);
    view.left = (width - canvas.x * view.scale) * 0.5f;
    view.top = (height - canvas.y * view.scale) * 0.5f;
    return view;
}

}  // namespace engine::sdl
