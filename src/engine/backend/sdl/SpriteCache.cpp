#include "engine/backend/sdl/SpriteCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/backend/sdl/RasterScale.h"

namespace engine::sdl {
namespace {
// Four steps per octave: at most 19% more pixels than drawn, and a window resize from
// phone size to full screen passes through a dozen sizes at most.
constexpr int kStepsPerOctave = 4;
constexpr float kMaxTexturePixels = 4096;
// Other sizes of a sprite that have not been drawn for this many frames go.
constexpr long kStaleFrames = 120;
constexpr long kSweepEveryFrames = 60;
// Sprite textures may take this much; beyond it the least recently drawn go first.
constexpr size_t kBudgetBytes = 32u << 20;
// A sprite drawn at one size for this many frames gets a texture of exactly that size.
constexpr long kSettleFrames = 8;

// Whether nothing of the background shows through. The last row and column may be partly
// covered: textures are rounded up to whole pixels, so a full-bleed background ends in a
// fraction of a pixel there; drawn opaque it simply reaches the edge.
bool IsOpaque(const SDL_Surface& surface) {
    for (int y = 0; y < surface.h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        const Uint32 least = y == surface.h - 1 ? 0x80 : 0xFF;
        for (int x = 0; x < surface.w; ++x)
            if ((row[x] >> 24) < (x == surface.w - 1 ? 0x80 : least)) return false;
    }
    return true;
}

struct Size {
    int width, height;
};
Size PixelSize(Vec2 pixels) {
    const int limit = static_cast<int>(kMaxTexturePixels);
    return {std::clamp(static_cast<int>(std::lround(pixels.x)), 1, limit),
            std::clamp(static_cast<int>(std::lround(pixels.y)), 1, limit)};
}

// The nine pieces of a sprite laid out at the drawn size: corners as rasterized, edges and
// centre stretched. Made once, drawn as one copy.
SurfacePtr SliceTo(SDL_Surface& raster, Vec2 native, float border, Vec2 pixelsPerUnit, Size size) {
    SurfacePtr sliced(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!sliced) return nullptr;
    SDL_FillRect(sliced.get(), nullptr, 0);
    const int sx = std::clamp(static_cast<int>(std::lround(border * raster.w / native.x)), 0, raster.w / 2);
    const int sy = std::clamp(static_cast<int>(std::lround(border * raster.h / native.y)), 0, raster.h / 2);
    const int dx = std::clamp(static_cast<int>(std::lround(border * pixelsPerUnit.x)), 0, size.width / 2);
    const int dy = std::clamp(static_cast<int>(std::lround(border * pixelsPerUnit.y)), 0, size.height / 2);
    const int us[4] = {0, sx, raster.w - sx, raster.w}, vs[4] = {0, sy, raster.h - sy, raster.h};
    const int xs[4] = {0, dx, size.width - dx, size.width}, ys[4] = {0, dy, size.height - dy, size.height};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            SDL_Rect from{us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]};
            SDL_Rect to{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            if (from.w > 0 && from.h > 0 && to.w > 0 && to.h > 0)
                SDL_SoftStretchLinear(&raster, &from, sliced.get(), &to);
        }
    return sliced;
}

size_t TextureBytes(const SpriteTexture& sprite) { return static_cast<size_t>(sprite.width) * sprite.height * 4; }
}  // namespace

bool SpriteCache::Resolve(const std::string& path, Entry& entry) {
    entry.resolved = true;
    auto file = Resources::SpriteFile(path);
    if (!file) {
        entry.missing = true;
        Log::Warning("sprite not found: " + path);
        return false;
    }
    entry.file = *file;
    entry.svg = entry.file.ends_with(".svg");
    if (auto size = Resources::SpriteSize(path)) entry.nativeSize = *size;
    if (entry.svg && (entry.nativeSize.x <= 0 || entry.nativeSize.y <= 0)) {
        // No width and height on the root element: nanosvg knows the size from the viewBox.
        if (SDL_RWops* source = SDL_RWFromFile(entry.file.c_str(), "rb")) {
            SurfacePtr probe(IMG_LoadSizedSVG_RW(source, 0, 0));
            SDL_RWclose(source);
            if (probe) entry.nativeSize = {static_cast<float>(probe->w), static_cast<float>(probe->h)};
        }
    }
    return true;
}

SurfacePtr SpriteCache::Rasterize(const Entry& entry, float scale) const {
    SurfacePtr surface;
    if (entry.svg) {
        const int width = std::max(1, static_cast<int>(std::ceil(entry.nativeSize.x * scale - 0.01f)));
        const int height = std::max(1, static_cast<int>(std::ceil(entry.nativeSize.y * scale - 0.01f)));
        if (SDL_RWops* source = SDL_RWFromFile(entry.file.c_str(), "rb")) {
            surface.reset(IMG_LoadSizedSVG_RW(source, width, height));
            SDL_RWclose(source);
        }
    } else {
        surface.reset(IMG_Load(entry.file.c_str()));
    }
    // One pixel format for every texture: the software renderer copies ARGB onto its ARGB
    // target with its fast blitters, other byte orders take a slow per-pixel path.
    if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888)
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    return surface;
}

SpriteCache::Variant* SpriteCache::Load(const std::string& path, Entry& entry, float scale, const Need* need) {
    SurfacePtr surface = Rasterize(entry, scale);
    const bool slicing = need && need->sliceBorder > 0;
    if (surface && need) {
        const Size size = PixelSize(need->drawnPixels);
        if (slicing) {
            surface = SliceTo(*surface, entry.nativeSize, need->sliceBorder, need->pixelsPerUnit, size);
        } else if (std::abs(surface->w - size.width) > 1 || std::abs(surface->h - size.height) > 1) {
            // nanosvg scales both axes alike; a sprite stretched to another aspect is
            // resampled once here rather than scaled in every frame.
            SurfacePtr exact(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888));
            if (exact && SDL_SoftStretchLinear(surface.get(), nullptr, exact.get(), nullptr) == 0)
                surface = std::move(exact);
        }
    }
    const bool opaque = surface && IsOpaque(*surface);
    // Without an alpha channel the software renderer fades a texture (group alpha) with
    // its fast whole-surface blend instead of the per-pixel path.
    if (opaque) surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGB888, 0));
    TexturePtr texture;
    if (surface) texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!texture) {
        entry.missing = true;
        entry.variants.clear();
        Log::Warning("cannot load sprite " + path + " from " + entry.file + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    if (entry.nativeSize.x <= 0 || entry.nativeSize.y <= 0)
        entry.nativeSize = {static_cast<float>(surface->w), static_cast<float>(surface->h)};

    Variant variant;
    variant.scale = entry.svg ? scale : std::numeric_limits<float>::max();  // a PNG serves every size
    variant.stepped = entry.svg && !need;
    variant.sliceBorder = slicing ? need->sliceBorder : 0;
    variant.lastUsed = frame_;
    variant.sprite = {texture.get(), surface->w, surface->h, entry.nativeSize, opaque, slicing};
    variant.owner = std::move(texture);
    bytes_ += TextureBytes(variant.sprite);
    entry.variants.push_back(std::move(variant));
    return &entry.variants.back();
}

const SpriteTexture* SpriteCache::Get(const std::string& path, Need need) {
    auto it = entries_.find(path);
    if (it == entries_.end()) it = entries_.emplace(path, Entry{}).first;
    Entry& entry = it->second;
    if (!entry.resolved && !Resolve(path, entry)) return nullptr;
    if (entry.missing) return nullptr;
    Variant* best = entry.variants.empty() ? nullptr : &entry.variants.front();
    if (!entry.svg) {
        if (!best) best = Load(path, entry, 1, nullptr);
        if (best) best->lastUsed = frame_;
        return best ? &best->sprite : nullptr;
    }

    const Vec2 native{std::max(entry.nativeSize.x, 1.0f), std::max(entry.nativeSize.y, 1.0f)};
    const Size size = PixelSize(need.drawnPixels);
    const bool sliced = need.sliceBorder > 0;
    // Sharp enough for the drawn size; sliced: for the corners, which keep their size.
    const float maxScale = kMaxTexturePixels / std::max(native.x, native.y);
    const float scale = std::min(
        sliced ? std::max(need.pixelsPerUnit.x, need.pixelsPerUnit.y)
               : std::max(static_cast<float>(size.width) / native.x, static_cast<float>(size.height) / native.y),
        maxScale);

    // A texture of the drawn size is copied pixel for pixel: sharpest, and in the software
    // renderer several times faster than a scaled copy.
    best = nullptr;
    for (auto& variant : entry.variants)
        if (!variant.stepped && variant.sliceBorder == (sliced ? need.sliceBorder : 0) &&
            std::abs(variant.sprite.width - size.width) <= 1 && std::abs(variant.sprite.height - size.height) <= 1)
            best = &variant;
    // First sight of a sprite is mostly at the size it stays at.
    if (!best && entry.variants.empty()) best = Load(path, entry, scale, &need);
    if (!best) {
        // The size is changing: stepped sizes, the smallest that is at least as sharp as
        // asked, unless it is far too big.
        const float step = RoundUpToRasterStep(scale, kStepsPerOctave, 1.0f / 32, maxScale);
        for (auto& variant : entry.variants)
            if (variant.stepped && variant.scale >= step * 0.998f && variant.scale <= step * 2.01f &&
                (!best || variant.scale < best->scale))
                best = &variant;
        if (!best) {
            best = Load(path, entry, step, nullptr);
        } else if (entry.settlingWidth != size.width || entry.settlingHeight != size.height) {
            entry.settlingWidth = size.width;
            entry.settlingHeight = size.height;
            entry.settlingSince = frame_;
        } else if (frame_ - entry.settlingSince >= kSettleFrames) {
            // The same size for a while now: the change is over, make the exact texture.
            best = Load(path, entry, scale, &need);
        }
    }
    if (!best) return nullptr;
    best->lastUsed = frame_;
    return &best->sprite;
}

void SpriteCache::DropStaleVariants() {
    for (auto& [path, entry] : entries_) {
        if (entry.variants.size() < 2) continue;
        long newest = 0;
        for (auto& variant : entry.variants) newest = std::max(newest, variant.lastUsed);
        std::erase_if(entry.variants, [&](Variant& variant) {
            const bool stale = variant.lastUsed != newest && frame_ - variant.lastUsed > kStaleFrames;
            if (stale) bytes_ -= TextureBytes(variant.sprite);
            return stale;
        });
    }
}

void SpriteCache::KeepWithinBudget() {
    while (bytes_ > kBudgetBytes) {
        Entry* owner = nullptr;
        size_t index = 0;
        for (auto& [path, entry] : entries_)
            for (size_t i = 0; i < entry.variants.size(); ++i)
                if (entry.variants[i].lastUsed < frame_ &&
                    (!owner || entry.variants[i].lastUsed < owner->variants[index].lastUsed)) {
                    owner = &entry;
                    index = i;
                }
        if (!owner) return;  // everything is on screen right now
        bytes_ -= TextureBytes(owner->variants[index].sprite);
        owner->variants.erase(owner->variants.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void SpriteCache::EndFrame() {
    if (bytes_ > kBudgetBytes) KeepWithinBudget();
    if (++frame_ % kSweepEveryFrames == 0) DropStaleVariants();
}

}  // namespace engine::sdl
