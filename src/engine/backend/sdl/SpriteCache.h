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
    bool sliced = false;        // already nine-sliced to the drawn size: drawn whole
};

// Sprite textures by resource path and size. SVGs are made at exactly the pixel size they
// are drawn at (nine-sliced ones already sliced), so that a frame is plain pixel-for-pixel
// copies; while a size keeps changing (a window resize, a scale animation) textures come
// at a few fixed raster steps instead and are scaled when drawn, until the size settles.
// PNGs are loaded once as they are. Textures not drawn for a while go when a newer size of
// the same sprite exists or when the cache grows past its budget.
class SpriteCache {
public:
    explicit SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    struct Need {
        Vec2 drawnPixels;       // the rectangle on screen
        float sliceBorder = 0;  // > 0: nine-sliced, the border in sprite units
        Vec2 pixelsPerUnit;     // sliced: screen pixels per design unit, which the corners keep
    };
    // The sprite rasterized at least as sharp as needed (SVG), or as the file is (PNG). Null
    // when the sprite does not exist or cannot be read; that is logged once per path. The
    // pointer is valid until the next call.
    const SpriteTexture* Get(const std::string& path, Need need);
    void EndFrame();

    size_t bytes() const { return bytes_; }

private:
    struct Variant {
        float scale = 0;        // pixels per sprite unit it was rasterized at
        bool stepped = false;   // made at a raster step while the size was changing
        float sliceBorder = 0;  // the border it was sliced with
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
    // need null: a stepped texture at this scale; else exactly the drawn size.
    Variant* Load(const std::string& path, Entry& entry, float scale, const Need* need);
    void DropStaleVariants();
    void KeepWithinBudget();

    SDL_Renderer* renderer_;
    std::map<std::string, Entry, std::less<>> entries_;
    long frame_ = 0;
    size_t bytes_ = 0;
};

}  // namespace engine::sdl
