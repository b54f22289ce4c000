#include "engine/backend/sdl/SolidFill.h"

#include <algorithm>

namespace engine::sdl {

SDL_Texture* SolidFill::StripFor(uint32_t rgb, int width) {
    if (width > width_) {
        // Wider output: every strip is made again at the new width.
        for (auto& strip : strips_) strip = {};
        width_ = width;
    }
    ++uses_;
    Strip* target = &strips_[0];
    for (auto& strip : strips_) {
        if (strip.texture && strip.rgb == rgb) {
            strip.lastUsed = uses_;
            return strip.texture.get();
        }
        if (strip.lastUsed < target->lastUsed) target = &strip;
    }
    if (!target->texture) {
        target->texture.reset(
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, width_, kRows));
        if (!target->texture) return nullptr;
        SDL_SetTextureBlendMode(target->texture.get(), SDL_BLENDMODE_BLEND);
    }
    pixels_.assign(static_cast<size_t>(width_) * kRows, rgb);
    if (SDL_UpdateTexture(target->texture.get(), nullptr, pixels_.data(), width_ * 4) != 0) return nullptr;
    target->rgb = rgb;
    target->lastUsed = uses_;
    return target->texture.get();
}

bool SolidFill::Fill(const SDL_Rect& rect, const SDL_Rect& clip, SDL_Color color) {
    SDL_Rect area;
    if (!SDL_IntersectRect(&rect, &clip, &area)) return true;  // nothing visible
    const uint32_t rgb = (uint32_t{color.r} << 16) | (uint32_t{color.g} << 8) | color.b;
    SDL_Texture* strip = StripFor(rgb, std::max(area.w, 1));
    if (!strip) return false;
    SDL_SetTextureAlphaMod(strip, color.a);
    for (int y = area.y; y < area.y + area.h; y += kRows) {
        const int rows = std::min(kRows, area.y + area.h - y);
        const SDL_Rect source{0, 0, area.w, rows}, target{area.x, y, area.w, rows};
        SDL_RenderCopy(renderer_, strip, &source, &target);
    }
    return true;
}

}  // namespace engine::sdl
