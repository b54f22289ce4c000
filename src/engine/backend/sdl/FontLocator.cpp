#include "engine/backend/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

namespace engine::sdl {
namespace {
// 开 and 始: common characters every Simplified Chinese face has.
bool CoversChinese(FcPattern* font) {
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch || !charset) return false;
    return FcCharSetHasChar(charset, 0x5F00) && FcCharSetHasChar(charset, 0x59CB);
}

std::optional<FontFile> FileOf(FcPattern* font) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    int index = 0;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    return FontFile{reinterpret_cast<const char*>(file), index};
}

std::optional<FontFile> Locate() {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return std::nullopt;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    std::optional<FontFile> found;
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        if (CoversChinese(match)) found = FileOf(match);
        FcPatternDestroy(match);
    }
    if (!found) {
        // The best match may still be a Latin face when the configuration prefers one; take
        // the first face in preference order that actually has the characters.
        if (FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result)) {
            for (int i = 0; i < fonts->nfont && !found; ++i)
                if (CoversChinese(fonts->fonts[i])) found = FileOf(fonts->fonts[i]);
            FcFontSetDestroy(fonts);
        }
    }
    FcPatternDestroy(pattern);
    return found;
}
}  // namespace

std::optional<FontFile> LocateChineseFont(bool release) {
    if (!FcInit()) return std::nullopt;
    std::optional<FontFile> found = Locate();
    if (release) FcFini();
    return found;
}

}  // namespace engine::sdl
