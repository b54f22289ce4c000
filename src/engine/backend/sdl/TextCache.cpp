#include "engine/backend/sdl/TextCache.h"

#include <algorithm>
#include <vector>

#include "engine/LineBreaking.h"
#include "engine/Log.h"
#include "engine/TextTable.h"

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

// The lines one by one, stacked at the game's own line step rather than the face's (whose
// line gap differs by a quarter from face to face), each aligned along the widest. The
// surface starts in the lines' colour, transparent, so their blended edges keep it.
SurfacePtr StackLines(TTF_Font* font, const std::vector<std::string>& lines, SDL_Color color, int step, int align) {
    std::vector<SurfacePtr> rendered;
    int width = 0;
    for (const std::string& line : lines) {
        SurfacePtr surface(line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), color));
        if (surface) width = std::max(width, surface->w);
        rendered.push_back(std::move(surface));
    }
    if (width == 0) return nullptr;
    const int height = step * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font);
    SurfacePtr stacked(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!stacked) return nullptr;
    SDL_FillRect(stacked.get(), nullptr, SDL_MapRGBA(stacked->format, color.r, color.g, color.b, 0));
    for (size_t i = 0; i < rendered.size(); ++i) {
        SDL_Surface* line = rendered[i].get();
        if (!line) continue;
        const int x = align == TTF_WRAPPED_ALIGN_LEFT    ? 0
                      : align == TTF_WRAPPED_ALIGN_RIGHT ? width - line->w
                                                         : (width - line->w) / 2;
        SDL_Rect at{x, step * static_cast<int>(i), line->w, line->h};
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(line, nullptr, stacked.get(), &at);
    }
    return stacked;
}

SurfacePtr RenderWith(TTF_Font* font, const std::string& text, SDL_Color color, const std::vector<std::string>* lines,
                      int step, int align) {
    if (!lines) return SurfacePtr(TTF_RenderUTF8_Blended(font, text.c_str(), color));
    return StackLines(font, *lines, color, step, align);
}
}  // namespace

TextCache::~TextCache() {
    entries_.clear();
    fonts_.clear();
}

const FontFile* TextCache::FaceOf(const std::string& language) {
    auto it = faces_.find(language);
    if (it == faces_.end()) {
        // Nothing else in the game uses fontconfig. With a window, though, the video driver
        // may have loaded a toolkit for the window decorations that does, so fontconfig stays;
        // offscreen, its configuration and caches are freed again at once.
        std::optional<FontFile> face = LocateFont(language, SDL_WasInit(SDL_INIT_VIDEO) == 0);
        if (face)
            Log::Info("texts in " + language + " are drawn in " + face->family + " (" + face->path + ")");
        else
            Log::Error("no font for texts in " + language +
                       " found through fontconfig (install fonts-noto-cjk and fonts-noto-core); they are not drawn");
        it = faces_.emplace(language, std::move(face)).first;
    }
    return it->second ? &*it->second : nullptr;
}

TTF_Font* TextCache::Font(const std::string& language, int pixelSize, int outlinePixels, bool bold) {
    const std::string faceLanguage = language.empty() ? std::string(TextTable::kDefaultLanguage) : language;
    const FontFile* face = FaceOf(faceLanguage);
    if (!face) return nullptr;
    const auto key = std::make_tuple(face->path, face->index, pixelSize, outlinePixels, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    if (fonts_.size() >= kMaxOpenFonts) fonts_.clear();
    FontPtr font(TTF_OpenFontIndex(face->path.c_str(), pixelSize, face->index));
    if (!font) {
        Log::Error("cannot open font " + face->path + ": " + TTF_GetError());
        faces_[faceLanguage].reset();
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
    TTF_Font* fill = Font(request.language, request.pixelSize, 0, request.bold);
    if (!fill) return nullptr;
    // The lines are broken here, by the rules of Chinese text, and stacked here too.
    std::optional<std::vector<std::string>> lines;
    if (request.wrapPixels > 0) {
        const auto measure = [fill](std::string_view run) {
            int width = 0;
            TTF_SizeUTF8(fill, std::string(run).c_str(), &width, nullptr);
            return static_cast<float>(width);
        };
        lines = BreakLines(original, static_cast<float>(request.wrapPixels), measure);
    } else if (request.wrapPixels == 0) {
        lines = SplitAtNewlines(original);
    }
    const std::vector<std::string>* stacked = lines ? &*lines : nullptr;
    const int step = LineStep(request.pixelSize);
    SurfacePtr surface = RenderWith(fill, original, ToSdl(request.fill), stacked, step, request.align);
    if (!surface || request.outlinePixels <= 0) return surface;

    TTF_Font* outlined = Font(request.language, request.pixelSize, request.outlinePixels, request.bold);
    if (!outlined) return surface;
    // The outline stacks the same lines, so it lies under the fill line for line.
    SurfacePtr under = RenderWith(outlined, original, ToSdl(request.outline), stacked, step, request.align);
    if (!under) return surface;
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_BLEND);
    SDL_Rect at{request.outlinePixels, request.outlinePixels, surface->w, surface->h};
    SDL_BlitSurface(surface.get(), nullptr, under.get(), &at);
    return under;
}

const TextTexture* TextCache::Get(const std::string& text, const TextRequest& request) {
    auto it = entries_.find(KeyView{text, request});
    if (it == entries_.end()) {
        if (!Font(request.language, request.pixelSize, 0)) return nullptr;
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
