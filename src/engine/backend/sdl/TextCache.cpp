#include "engine/backend/sdl/TextCache.h"

#include "engine/LineBreaking.h"
#include "engine/Log.h"

namespace engine::sdl {
namespace {
// About three seconds of animation at 60 frames a second.
constexpr long kUnusedFrames = 180;
constexpr long kSweepEveryFrames = 30;
constexpr size_t kBudgetBytes = 16u << 20;
// Sizes and outlines in use are few (the raster scale is stepped); this only guards
// against a runaway animation of font sizes.
constexpr size_t kMaxOpenFonts = 48;

SDL_Color ToSdl(uint32_t rgba) {
    return {static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16), static_cast<Uint8>(rgba >> 8),
            static_cast<Uint8>(rgba)};
}

SurfacePtr RenderWith(TTF_Font* font, const std::string& text, SDL_Color color, int wrapPixels, int align) {
    if (wrapPixels < 0) return SurfacePtr(TTF_RenderUTF8_Blended(font, text.c_str(), color));
    TTF_SetFontWrappedAlign(font, align);
    return SurfacePtr(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, static_cast<Uint32>(wrapPixels)));
}
}  // namespace

TextCache::~TextCache() {
    entries_.clear();
    fonts_.clear();
}

TTF_Font* TextCache::Font(int pixelSize, int outlinePixels, bool bold) {
    if (!located_) {
        located_ = true;
        // Nothing else in the game uses fontconfig. With a window, though, the video driver
        // may have loaded a toolkit for the window decorations that does, so fontconfig stays;
        // offscreen, its configuration and caches are freed again at once.
        fontFile_ = LocateChineseFont(SDL_WasInit(SDL_INIT_VIDEO) == 0);
        if (!fontFile_)
            Log::Error(
                "no font for Chinese text found through fontconfig (install fonts-wqy-microhei); texts are not drawn");
    }
    if (!fontFile_) return nullptr;
    const auto key = std::make_tuple(pixelSize, outlinePixels, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    if (fonts_.size() >= kMaxOpenFonts) fonts_.clear();
    FontPtr font(TTF_OpenFontIndex(fontFile_->path.c_str(), pixelSize, fontFile_->index));
    if (!font) {
        Log::Error("cannot open font " + fontFile_->path + ": " + TTF_GetError());
        fontFile_.reset();
        return nullptr;
    }
    if (outlinePixels > 0) TTF_SetFontOutline(font.get(), outlinePixels);
    // The face has no bold cut of its own; SDL_ttf emboldens the outlines.
    if (bold) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
    TTF_Font* raw = font.get();
    fonts_.emplace(key, std::move(font));
    return raw;
}

SurfacePtr TextCache::Render(const std::string& original, const TextRequest& request) {
    TTF_Font* fill = Font(request.pixelSize, 0, request.bold);
    if (!fill) return nullptr;
    // The lines are broken here, by the rules of Chinese text, and SDL_ttf only stacks them.
    std::string text = original;
    int wrapPixels = request.wrapPixels;
    if (wrapPixels > 0) {
        const auto measure = [fill](std::string_view run) {
            int width = 0;
            TTF_SizeUTF8(fill, std::string(run).c_str(), &width, nullptr);
            return static_cast<float>(width);
        };
        text.clear();
        for (const std::string& line : BreakLines(original, static_cast<float>(wrapPixels), measure)) {
            text += line;
            text += '\n';
        }
        if (!text.empty()) text.pop_back();
        wrapPixels = 0;
    }
    SurfacePtr surface = RenderWith(fill, text, ToSdl(request.fill), wrapPixels, request.align);
    if (!surface || request.outlinePixels <= 0) return surface;

    TTF_Font* outlined = Font(request.pixelSize, request.outlinePixels, request.bold);
    if (!outlined) return surface;
    // The outline stacks the same lines, so it lies under the fill line for line.
    SurfacePtr under = RenderWith(outlined, text, ToSdl(request.outline), wrapPixels, request.align);
    if (!under) return surface;
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_BLEND);
    SDL_Rect at{request.outlinePixels, request.outlinePixels, surface->w, surface->h};
    SDL_BlitSurface(surface.get(), nullptr, under.get(), &at);
    return under;
}

const TextTexture* TextCache::Get(const std::string& text, const TextRequest& request) {
    auto it = entries_.find(KeyView{text, request});
    if (it == entries_.end()) {
        if (!Font(request.pixelSize, 0)) return nullptr;
        Entry entry;
        if (SurfacePtr surface = Render(text, request)) {
            entry.owner.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
            if (entry.owner) {
                SDL_SetTextureBlendMode(entry.owner.get(), SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(entry.owner.get(), SDL_ScaleModeLinear);
                entry.texture = {entry.owner.get(), surface->w, surface->h};
                entry.bytes = static_cast<size_t>(surface->w) * surface->h * 4;
            }
        }
        bytes_ += entry.bytes;
        it = entries_.emplace(Key{text, request}, std::move(entry)).first;
    }
    it->second.lastUsed = frame_;
    return &it->second.texture;
}

void TextCache::DropUnused(long olderThan) {
    std::erase_if(entries_, [&](auto& item) {
        const bool unused = item.second.lastUsed < olderThan;
        if (unused) bytes_ -= item.second.bytes;
        return unused;
    });
}

void TextCache::EndFrame() {
    if (bytes_ > kBudgetBytes) DropUnused(frame_);
    if (++frame_ % kSweepEveryFrames == 0) DropUnused(frame_ - kUnusedFrames);
}

}  // namespace engine::sdl
