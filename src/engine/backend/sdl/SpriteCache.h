#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/backend/sdl/SdlHandles.h"

namespace engine::sdl {

struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // texture pixels
    Vec2 nativeSize;            // the sprite's own size in design units
    bool opaque = false;        // no pixel lets the background through: copied without blending
};

// Sprite textures by resource path and rasterization scale. SVGs are rasterized at the
// pixel size they are drawn at; while that size keeps changing (resizing, scale animations)
// at a few fixed steps instead, and at the exact size again once it has settled. PNGs are
// loaded once as they are.
// Textures not used for a while are dropped when a newer size of the same sprite exists or
// when the cache grows past its budget.
class SpriteCache {
public:
    explicit SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // How sharp a texture has to be: either the screen pixels the whole sprite covers, or,
    // when pixelsPerUnit is set, that many pixels per sprite unit (sliced sprites, whose
    // corners keep their size whatever the rectangle).
    struct Need {
        Vec2 drawnPixels;
        float pixelsPerUnit = 0;
    };
    // The sprite rasterized at least as sharp as needed (SVG), or as the file is (PNG). Null
    // when the sprite does not exist or cannot be read; that is logged once per path. The
    // pointer is valid until the next call.
    const SpriteTexture* Get(const std::string& path, Need need);
    void EndFrame();

    size_t bytes() const { return bytes_; }

private:
    struct Variant {
        float scale = 0;  // pixels per sprite unit it was rasterized at
        bool stepped = false;  // made at a raster step while the size was changing
        long lastUsed = 0;
        TexturePtr owner;
        SpriteTexture sprite;
    };
    struct Entry {
        bool resolved = false, missing = false, svg = false;
        std::string file;
        Vec2 nativeSize;
        std::vector<Variant> variants;
        int settlingWidth = 0, settlingHeight = 0;  // the size last drawn from a stepped texture,
        long settlingSince = 0;                     // and since when
    };

    bool Resolve(const std::string& path, Entry& entry);
    SurfacePtr Rasterize(const Entry& entry, float scale) const;
    // width and height > 0: the texture is made exactly that size; else at the raster step.
    Variant* Load(const std::string& path, Entry& entry, float scale, int width, int height);
    void DropStaleVariants();
    void KeepWithinBudget();

    SDL_Renderer* renderer_;
    std::map<std::string, Entry, std::less<>> entries_;
    long frame_ = 0;
    size_t bytes_ = 0;
};

}  // namespace engine::sdl
