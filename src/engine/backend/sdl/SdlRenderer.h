#pragma once
#include "engine/Renderer.h"
#include "engine/backend/sdl/CanvasView.h"
#include "engine/backend/sdl/SdlHandles.h"
#include "engine/backend/sdl/SolidFill.h"
#include "engine/backend/sdl/SpriteCache.h"
#include "engine/backend/sdl/TextCache.h"

namespace engine::sdl {

// Draws the scene with an SDL_Renderer: the canvas fitted into the output with bars
// around it, images as textured (or plain) rectangles through each node's transform, texts
// rasterized by SDL_ttf.
class SdlRenderer : public Renderer {
public:
    // A soft dark lilac: the bars beside the canvas and whatever the scene leaves uncovered.
    static constexpr SDL_Color kClearColor{0x3B, 0x30, 0x50, 0xFF};

    // The backdrop, a sprite, covers the bars beside the canvas on windows of another shape.
    explicit SdlRenderer(SDL_Renderer* renderer, std::string backdrop = {});

    void BeginFrame(Vec2 canvasSize) override;
    void DrawImage(const ImageDraw& image) override;
    void DrawText(const TextDraw& text) override;
    void EndFrame() override;

    const CanvasView& view() const { return view_; }
    const SpriteCache& sprites() const { return sprites_; }
    const TextCache& texts() const { return texts_; }

private:
    // A node's transform split into what SDL_RenderCopyExF can do: a scale per axis, a
    // clockwise screen angle and a mirror.
    struct Placement {
        Affine world;
        float scaleX = 1, scaleY = 1;
        double angle = 0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        bool upright = true;
    };
    static Placement Place(const Affine& world);

    // The local rectangle [x0, x1] × [y0, y1] (y up) of a node, in output pixels.
    SDL_FRect PixelRect(const Placement& placement, float x0, float y0, float x1, float y1) const;
    // alone: a piece with no neighbours (not part of a nine-slice), free to keep its texture's size.
    void DrawPiece(SDL_Texture* texture, const SDL_Rect& source, const Placement& placement, float x0, float y0,
                   float x1, float y1, bool alone);
    void FillPiece(const Placement& placement, SDL_Color color, float x0, float y0, float x1, float y1);
    void DrawSliced(const SpriteTexture& sprite, const Placement& placement, Vec2 size, float border);
    void DrawBackdrop(int width, int height);

    SDL_Renderer* renderer_;
    std::string backdrop_;
    bool software_ = false;
    CanvasView view_;
    SDL_Rect clip_{};  // the canvas in pixels
    SpriteCache sprites_;
    TextCache texts_;
    SolidFill solid_;
};

}  // namespace engine::sdl
