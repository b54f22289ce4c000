#pragma once
#include "engine/Renderer.h"

namespace engine {

// Draws nothing, counts what it was asked to draw (benchmarks and tests look at the counts).
class HeadlessRenderer : public Renderer {
public:
    void BeginFrame(Vec2) override { images = texts = 0; }
    void DrawImage(const ImageDraw&) override { ++images; }
    void DrawText(const TextDraw&) override { ++texts; }
    void EndFrame() override { ++frames; }
    int images = 0, texts = 0;
    long frames = 0;
};

}  // namespace engine
