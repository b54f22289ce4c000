#pragma once
#include <optional>
#include <string>

namespace engine::sdl {

struct FontFile {
    std::string path;
    int index = 0;  // the face inside a .ttc collection
};

// Asks fontconfig for a sans-serif face that covers Simplified Chinese: the game's texts
// are Chinese, and a Latin-only face would draw them as boxes. release frees fontconfig's
// configuration and caches again afterwards, which is only safe while nothing else in the
// process uses fontconfig.
std::optional<FontFile> LocateChineseFont(bool release);

}  // namespace engine::sdl
