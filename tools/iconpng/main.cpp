// iconpng IN.svg OUT.png SIZE — rasterizes the application icon to a SIZE×SIZE PNG at build
// time, with the same SVG reader (SDL2_image) that draws the game's sprites.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
    int size = 0;
    const std::string_view sizeText = argc == 4 ? argv[3] : "";
    const auto [end, error] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (argc != 4 || error != std::errc() || end != sizeText.data() + sizeText.size() || size <= 0 || size > 4096) {
        std::fprintf(stderr, "usage: iconpng IN.svg OUT.png SIZE\n");
        return 2;
    }
    SDL_RWops* source = SDL_RWFromFile(argv[1], "rb");
    if (!source) {
        std::fprintf(stderr, "iconpng: cannot read %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, size, size);
    SDL_RWclose(source);
    if (!surface) {
        std::fprintf(stderr, "iconpng: cannot rasterize %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    const bool saved = IMG_SavePNG(surface, argv[2]) == 0;
    if (!saved) std::fprintf(stderr, "iconpng: cannot write %s: %s\n", argv[2], IMG_GetError());
    SDL_FreeSurface(surface);
    return saved ? 0 : 1;
}
