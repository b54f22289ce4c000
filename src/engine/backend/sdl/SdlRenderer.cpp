#include "engine/backend/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/TextTable.h"
#include "engine/backend/sdl/RasterScale.h"

namespace engine::sdl {
namespace {
Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(Color color) { return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)}; }
uint32_t Pack(SDL_Color c) {
    return (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | uint32_t{c.a};
}
// Translucent rectangles from this size on are tiled from a strip in software (see SolidFill).
constexpr float kSolidFillPixels = 64 * 64;
// Larger glyphs are drawn scaled up: a texture that size costs more than it shows.
constexpr int kMaxFontPixels = 512;

float Snap(float pixel) { return std::floor(pixel + 0.5f); }

void Tint(SDL_Texture* texture, SDL_Color color) {
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
}

int WrappedAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string backdrop)
    : renderer_(renderer), backdrop_(std::move(backdrop)), sprites_(renderer), texts_(renderer), solid_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::Placement SdlRenderer::Place(const Affine& world) {
    Placement placement;
    placement.world = world;
    placement.scaleX = std::hypot(world.a, world.b);
    placement.scaleY = std::hypot(world.c, world.d);
    double degrees = std::atan2(world.b, world.a) * 180.0 / 3.14159265358979;
    if (world.a * world.d - world.b * world.c < 0) {
        // A mirror is a vertical flip plus the rotation, or a horizontal flip plus the
        // rotation turned half way round; take the one with the smaller angle so a plain
        // mirrored node stays upright.
        if (std::fabs(degrees) > 90) {
            placement.flip = SDL_FLIP_HORIZONTAL;
            degrees += degrees > 0 ? -180 : 180;
        } else {
            placement.flip = SDL_FLIP_VERTICAL;
        }
    }
    // The canvas has y up and SDL y down, so counter-clockwise here is clockwise for SDL.
    placement.angle = -degrees;
    placement.upright = std::fabs(degrees) < 0.01;
    return placement;
}

SDL_FRect SdlRenderer::PixelRect(const Placement& placement, float x0, float y0, float x1, float y1) const {
    const Vec2 centre = view_.ToPixel(placement.world.Apply({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}));
    const float width = (x1 - x0) * placement.scaleX * view_.scale;
    const float height = (y1 - y0) * placement.scaleY * view_.scale;
    if (!placement.upright) return {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
    // Whole-pixel edges: neighbouring pieces (nine-slice) share them, so no seams show.
    const float left = Snap(centre.x - width * 0.5f), top = Snap(centre.y - height * 0.5f);
    return {left, top, Snap(centre.x + width * 0.5f) - left, Snap(centre.y + height * 0.5f) - top};
}

void SdlRenderer::BeginFrame(Vec2 canvasSize) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    view_ = CanvasView::Fit(canvasSize, width, height);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, kClearColor.r, kClearColor.g, kClearColor.b, kClearColor.a);
    SDL_RenderClear(renderer_);
    DrawBackdrop(width, height);
    // Whatever reaches beyond the canvas stays out of the bars.
    const int left = static_cast<int>(Snap(view_.left)), top = static_cast<int>(Snap(view_.top));
    clip_ = {left, top, static_cast<int>(Snap(view_.left + view_.canvas.x * view_.scale)) - left,
             static_cast<int>(Snap(view_.top + view_.canvas.y * view_.scale)) - top};
    SDL_RenderSetClipRect(renderer_, &clip_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::DrawBackdrop(int width, int height) {
    const bool bars = view_.left >= 1 || view_.top >= 1;
    if (backdrop_.empty() || !bars || width <= 0 || height <= 0) return;
    SpriteCache::Need need;
    need.drawnPixels = {static_cast<float>(width), static_cast<float>(height)};
    const SpriteTexture* first = sprites_.Get(backdrop_, need);
    if (!first || first->nativeSize.x <= 0 || first->nativeSize.y <= 0) return;
    // Covers the window keeping its shape, centred; what overhangs is cut off.
    const float scale =
        std::max(static_cast<float>(width) / first->nativeSize.x, static_cast<float>(height) / first->nativeSize.y);
    need.drawnPixels = {std::ceil(first->nativeSize.x * scale), std::ceil(first->nativeSize.y * scale)};
    const SpriteTexture* sprite = sprites_.Get(backdrop_, need);
    if (!sprite) return;
    SDL_SetTextureColorMod(sprite->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(sprite->texture, 255);
    SDL_SetTextureBlendMode(sprite->texture, sprite->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_FRect target{(static_cast<float>(width) - need.drawnPixels.x) * 0.5f,
                           (static_cast<float>(height) - need.drawnPixels.y) * 0.5f, need.drawnPixels.x,
                           need.drawnPixels.y};
    SDL_RenderCopyF(renderer_, sprite->texture, nullptr, &target);
    // The canvas keeps the plain colour under whatever the scene leaves uncovered.
    const SDL_FRect canvas{view_.left, view_.top, view_.canvas.x * view_.scale, view_.canvas.y * view_.scale};
    SDL_SetRenderDrawColor(renderer_, kClearColor.r, kClearColor.g, kClearColor.b, kClearColor.a);
    SDL_RenderFillRectF(renderer_, &canvas);
}

void SdlRenderer::DrawPiece(SDL_Texture* texture, const SDL_Rect& source, const Placement& placement, float x0,
                            float y0, float x1, float y1, bool alone) {
    if (source.w <= 0 || source.h <= 0 || x1 <= x0 || y1 <= y0) return;
    SDL_FRect target = PixelRect(placement, x0, y0, x1, y1);
    if (target.w <= 0 || target.h <= 0) return;
    if (alone && placement.upright && std::fabs(target.w - static_cast<float>(source.w)) <= 1 &&
        std::fabs(target.h - static_cast<float>(source.h)) <= 1) {
        // Textures are made at the drawn size; a pixel lost to rounding would turn a plain
        // copy into a scaled one, blurrier and several times slower without a GPU.
        target.w = static_cast<float>(source.w);
        target.h = static_cast<float>(source.h);
    }
    if (placement.upright && placement.flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(renderer_, texture, &source, &target);
    else
        SDL_RenderCopyExF(renderer_, texture, &source, &target, placement.upright ? 0.0 : placement.angle, nullptr,
                          placement.flip);
}

void SdlRenderer::FillPiece(const Placement& placement, SDL_Color color, float x0, float y0, float x1, float y1) {
    if (x1 <= x0 || y1 <= y0) return;
    if (placement.upright) {
        const SDL_FRect target = PixelRect(placement, x0, y0, x1, y1);  // whole pixels
        if (software_ && color.a < 255 && target.w * target.h >= kSolidFillPixels) {
            const SDL_Rect pixels{static_cast<int>(target.x), static_cast<int>(target.y), static_cast<int>(target.w),
                                  static_cast<int>(target.h)};
            if (solid_.Fill(pixels, clip_, color)) return;
        }
        // Opaque needs no blending, and an unblended fill is a plain memory fill.
        if (color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &target);
        if (color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    const Vec2 corners[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 pixel = view_.ToPixel(placement.world.Apply(corners[i]));
        vertices[i] = {{pixel.x, pixel.y}, color, {0, 0}};
    }
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, vertices, 4, kIndices, 6);
}

void SdlRenderer::DrawSliced(const SpriteTexture& sprite, const Placement& placement, Vec2 size, float border) {
    // The border keeps its size in design units; when the rectangle is smaller than two
    // borders, the corners share what there is.
    const float bx = std::min(border, size.x * 0.5f), by = std::min(border, size.y * 0.5f);
    const float xs[4] = {-size.x * 0.5f, -size.x * 0.5f + bx, size.x * 0.5f - bx, size.x * 0.5f};
    const float ys[4] = {size.y * 0.5f, size.y * 0.5f - by, -size.y * 0.5f + by, -size.y * 0.5f};  // top down
    const int sx =
        std::clamp(static_cast<int>(std::lround(border * sprite.width / sprite.nativeSize.x)), 0, sprite.width / 2);
    const int sy =
        std::clamp(static_cast<int>(std::lround(border * sprite.height / sprite.nativeSize.y)), 0, sprite.height / 2);
    const int us[4] = {0, sx, sprite.width - sx, sprite.width};
    const int vs[4] = {0, sy, sprite.height - sy, sprite.height};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const SDL_Rect source{us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]};
            DrawPiece(sprite.texture, source, placement, xs[column], ys[row + 1], xs[column + 1], ys[row], false);
        }
}

void SdlRenderer::DrawImage(const ImageDraw& image) {
    if (image.size.x <= 0 || image.size.y <= 0) return;
    const Placement placement = Place(image.world);
    const float pixelsPerUnitX = placement.scaleX * view_.scale, pixelsPerUnitY = placement.scaleY * view_.scale;
    if (pixelsPerUnitX <= 1e-6f || pixelsPerUnitY <= 1e-6f) return;
    const float fill = image.type == ImageType::Filled ? std::clamp(image.fillAmount, 0.0f, 1.0f) : 1.0f;
    if (fill <= 0) return;
    const float x0 = -image.size.x * 0.5f, y0 = -image.size.y * 0.5f, y1 = image.size.y * 0.5f;
    const float x1 = x0 + image.size.x * fill;
    const SDL_Color color = ToSdl(image.color);

    if (!image.sprite) {
        FillPiece(placement, color, x0, y0, x1, y1);
        return;
    }
    const bool sliced = image.type == ImageType::Sliced && image.sliceBorder > 0;
    SpriteCache::Need need;
    need.drawnPixels = {image.size.x * pixelsPerUnitX, image.size.y * pixelsPerUnitY};
    if (sliced) {
        need.sliceBorder = image.sliceBorder;
        need.pixelsPerUnit = {pixelsPerUnitX, pixelsPerUnitY};
    }
    const SpriteTexture* sprite = sprites_.Get(*image.sprite, need);
    if (!sprite) return;
    Tint(sprite->texture, color);
    // Opaque and upright needs no blending (a turned copy has transparent corners).
    const bool plainCopy = sprite->opaque && color.a == 255 && placement.upright;
    SDL_SetTextureBlendMode(sprite->texture, plainCopy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (sliced && !sprite->sliced) {
        DrawSliced(*sprite, placement, image.size, image.sliceBorder);
        return;
    }
    const SDL_Rect source{0, 0, static_cast<int>(std::lround(sprite->width * fill)), sprite->height};
    DrawPiece(sprite->texture, source, placement, x0, y0, x1, y1, true);
}

void SdlRenderer::DrawText(const TextDraw& draw) {
    if (!draw.text || draw.text->empty() || draw.fontSize <= 0) return;
    const Placement placement = Place(draw.world);
    const float nodeScale = std::max(placement.scaleX, placement.scaleY);
    if (nodeScale * view_.scale <= 1e-6f) return;
    // Texts are rasterized for the canvas scale and a stepped node scale, so a label that
    // pops in with a scale animation uses two or three textures, not one per frame.
    float raster = view_.scale * RoundUpToRasterStep(nodeScale, 2, 1.0f / 8, 4);
    int pixelSize = static_cast<int>(std::lround(draw.fontSize * raster));
    if (pixelSize < 2) return;
    if (pixelSize > kMaxFontPixels) {
        pixelSize = kMaxFontPixels;
        raster = static_cast<float>(kMaxFontPixels) / static_cast<float>(draw.fontSize);
    }

    TextRequest request;
    request.pixelSize = pixelSize;
    request.bold = draw.bold;
    request.language = draw.language ? *draw.language : TextTable::Language();
    if (draw.outlineWidth > 0 && draw.outlineColor.a > 0.002f)
        request.outlinePixels = std::max(1, static_cast<int>(std::lround(draw.outlineWidth * raster)));
    if (draw.wrap)
        request.wrapPixels = std::max(1, static_cast<int>(std::lround(draw.size.x * raster)));
    else if (draw.text->find('\n') != std::string::npos)
        request.wrapPixels = 0;
    if (request.wrapPixels >= 0) request.align = WrappedAlign(draw.align);

    // The colours are baked into the texture (a tinted copy is many times slower in software);
    // their alphas relative to the stronger one, and the whole faded by that one, so a group
    // fading out reuses the texture.
    const float strongest = request.outlinePixels > 0 ? std::max(draw.color.a, draw.outlineColor.a) : draw.color.a;
    if (Channel(strongest) == 0) return;
    Color fill = draw.color, outline = draw.outlineColor;
    fill.a /= strongest;
    outline.a /= strongest;
    request.fill = Pack(ToSdl(fill));
    if (request.outlinePixels > 0) request.outline = Pack(ToSdl(outline));
    const SDL_Color tint{255, 255, 255, Channel(strongest)};
    const TextTexture* text = texts_.Get(*draw.text, request);
    if (!text || !text->texture) return;

    const float width = static_cast<float>(text->width) / raster, height = static_cast<float>(text->height) / raster;
    float left = -width * 0.5f;
    if (draw.align == TextAlign::Left) left = -draw.size.x * 0.5f;
    if (draw.align == TextAlign::Right) left = draw.size.x * 0.5f - width;
    Tint(text->texture, tint);
    DrawPiece(text->texture, {0, 0, text->width, text->height}, placement, left, -height * 0.5f, left + width,
              height * 0.5f, true);
}

void SdlRenderer::EndFrame() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    sprites_.EndFrame();
    texts_.EndFrame();
}

}  // namespace engine::sdl
