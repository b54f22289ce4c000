// Every character of every text table is drawn by the face the game picks for that table's
// language: a letter the face lacks would show as an empty box (Vietnamese needs the whole of
// Latin Extended, Turkish its dotless i, each CJK language its own region's characters).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "engine/backend/sdl/FontLocator.h"
#include "engine/backend/sdl/SdlHandles.h"
#include "support/TextLanguages.h"

namespace {

// The code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::set<char32_t> CodePoints(const std::string& text) {
    std::set<char32_t> points;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        if (length == 0 || i + length > text.size()) {
            points.insert(0xFFFD);
            ++i;
            continue;
        }
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.insert(point);
        i += length;
    }
    return points;
}

TEST(FontCoverage, CodePointsOfUtf8) { EXPECT_EQ(CodePoints("aé语😀"), (std::set<char32_t>{U'a', U'é', U'语', U'😀'})); }

class FontCoverage : public ::testing::TestWithParam<std::string> {};

TEST_P(FontCoverage, TheLanguagesFaceDrawsEveryCharacterOfItsTable) {
    const std::string& language = GetParam();
    const auto face = engine::sdl::LocateFont(language, true);
    if (!face || face->family.rfind("Noto Sans", 0) != 0)
        GTEST_SKIP() << "the Noto fonts are not installed (Debian's fonts-noto-cjk and fonts-noto-core, which "
                        "scripts/install-deps.sh installs); "
                     << language << " would be drawn in " << (face ? face->family : std::string("no face"));
    ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0) << TTF_GetError();
    engine::sdl::FontPtr font(TTF_OpenFontIndex(face->path.c_str(), 32, face->index));
    ASSERT_TRUE(font) << face->path << ": " << TTF_GetError();

    std::ifstream in(std::filesystem::path(LINEUP_ASSET_DIR) / "Texts" / (language + ".json"));
    const auto table = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(table.is_object());
    size_t checked = 0;
    for (const auto& [key, value] : table.items()) {
        if (!value.is_string()) continue;
        for (const char32_t point : CodePoints(value.get<std::string>())) {
            if (point < 0x20) continue;  // line breaks are not drawn
            ++checked;
            EXPECT_TRUE(TTF_GlyphIsProvided32(font.get(), static_cast<Uint32>(point)))
                << face->family << " has no U+" << std::hex << std::uppercase << static_cast<unsigned>(point)
                << std::dec << " of " << key << ": " << value.get<std::string>();
        }
    }
    EXPECT_GT(checked, 100u);
}

INSTANTIATE_TEST_SUITE_P(EveryTable, FontCoverage, ::testing::ValuesIn(text_languages::All()),
                         text_languages::CaseName);

}  // namespace
