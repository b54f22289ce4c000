#pragma once
#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/backend/sdl/FontLocator.h"
#include "engine/backend/sdl/SdlHandles.h"

namespace engine::sdl {

// One rasterized text as the renderer asks for it, in pixels.
struct TextRequest {
    int pixelSize = 32;
    int outlinePixels = 0;
    int wrapPixels = -1;  // -1: one line; 0: break at newlines only; else the line width
    int align = TTF_WRAPPED_ALIGN_CENTER;
    bool bold = false;
    uint32_t fill = 0xFFFFFFFF, outline = 0;  // 0xRRGGBBAA, baked into the texture
    std::string language;                     // whose face draws it (FontLocator); empty: the default table's
    auto operator<=>(const TextRequest&) const = default;
};

struct TextTexture {
    SDL_Texture* texture = nullptr;  // null when the text draws nothing (blank, bad UTF-8)
    int width = 0, height = 0;
};

// Text textures made with SDL_ttf in each language's own face, kept while they are drawn:
// an entry not drawn for a few seconds of frames goes, so changing numbers (scores,
// countdowns) cannot pile up. Lines are stacked at the game's own line step (LineStep).
class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Null when no font is available (logged once).
    const TextTexture* Get(const std::string& text, const TextRequest& request);
    void EndFrame();

    size_t bytes() const { return bytes_; }
    size_t size() const { return entries_.size(); }

private:
    struct Key {
        std::string text;
        TextRequest request;
    };
    struct KeyView {
        std::string_view text;
        const TextRequest& request;
    };
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (auto order = a.request <=> b.request; order != 0) return order < 0;
            return std::string_view(a.text) < std::string_view(b.text);
        }
    };
    struct Entry {
        TexturePtr owner;
        TextTexture texture;
        long lastUsed = 0;
        size_t bytes = 0;
    };

    // The face of a language, looked for once; null when it has none (logged once).
    const FontFile* FaceOf(const std::string& language);
    TTF_Font* Font(const std::string& language, int pixelSize, int outlinePixels, bool bold = false);
    SurfacePtr Render(const std::string& text, const TextRequest& request);
    void DropUnused(long olderThan);

    SDL_Renderer* renderer_;
    std::map<std::string, std::optional<FontFile>, std::less<>> faces_;
    std::map<std::tuple<std::string, int, int, int, bool>, FontPtr> fonts_;  // file, index, size, outline, bold
    std::map<Key, Entry, KeyLess> entries_;
    long frame_ = 0;
    size_t bytes_ = 0;
};

}  // namespace engine::sdl
