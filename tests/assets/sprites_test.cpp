// Every sprite the game loads must decode through SDL2_image (nanosvg for .svg),
// come out at its native design size and actually draw something. Ball sprites
// must carry the colour of their index (a swapped file would mislead the player),
// and board tiles must cover the cell exactly as the board layout expects.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#ifndef LINEUP_ASSET_DIR
#define LINEUP_ASSET_DIR "assets"
#endif

namespace {

enum class Kind {
    Plain,       // loads, right size, draws something
    Ball,        // plus: average colour is its index's colour, ball fills ~90% of the box
    SquareTile,  // plus: every pixel opaque (tiles butt against each other)
    CornerTile,  // plus: top-right corner cut away, the other three corners opaque
};

struct SpriteCase {
    const char* path;  // relative to the asset folder, without ".svg"
    int w;
    int h;
    Kind kind = Kind::Plain;
    int colour = -1;  // ball colour index for Kind::Ball
};

constexpr std::array<std::array<int, 3>, 7> kBallColours{{
    {0xFF, 0xC9, 0x3C},  // 0 yellow
    {0x3C, 0x8D, 0xFF},  // 1 blue
    {0x3C, 0xCB, 0x5A},  // 2 green
    {0xFF, 0x4B, 0x4B},  // 3 red
    {0xF4, 0xF4, 0xF8},  // 4 white
    {0xFF, 0x8A, 0x2B},  // 5 orange
    {0xA0, 0x5C, 0xFF},  // 6 purple
}};

const SpriteCase kSprites[] = {
    {"Sprites/BallImg/PiFu0_1", 80, 80, Kind::Ball, 0},
    {"Sprites/BallImg/PiFu0_2", 80, 80, Kind::Ball, 1},
    {"Sprites/BallImg/PiFu0_3", 80, 80, Kind::Ball, 2},
    {"Sprites/BallImg/PiFu0_4", 80, 80, Kind::Ball, 3},
    {"Sprites/BallImg/PiFu0_5", 80, 80, Kind::Ball, 4},
    {"Sprites/BallImg/PiFu0_6", 80, 80, Kind::Ball, 5},
    {"Sprites/BallImg/PiFu0_7", 80, 80, Kind::Ball, 6},
    {"Sprites/chessboard01", 81, 81, Kind::CornerTile},
    {"Sprites/chessboard02", 81, 81, Kind::SquareTile},
    {"Sprites/chessboard03", 81, 81, Kind::SquareTile},
    {"Sprites/board_frame", 753, 753},
    {"Sprites/Effect/halo", 96, 96},
    {"Sprites/Effect/particle", 24, 24},
    {"Sprites/Effect/select_ring", 88, 88},
    {"Sprites/UI/bg_lobby", 750, 1334},
    {"Sprites/UI/bg_game", 750, 1334},
    {"Logo/splash", 750, 1334},
    {"Logo/logo", 560, 260},
    {"Logo/logo_yyb", 560, 260},
    {"Sprites/UI/panel", 120, 120},
    {"Sprites/UI/panel_dark", 120, 120},
    {"Sprites/UI/title_ribbon", 420, 96},
    {"Sprites/UI/btn_green", 120, 96},
    {"Sprites/UI/btn_blue", 120, 96},
    {"Sprites/UI/btn_orange", 120, 96},
    {"Sprites/UI/btn_pink", 120, 96},
    {"Sprites/UI/btn_grey", 120, 96},
    {"Sprites/UI/btn_mode", 520, 150},
    {"Sprites/UI/btn_round", 100, 100},
    {"Sprites/UI/icon_close", 72, 72},
    {"Sprites/UI/icon_help", 96, 96},
    {"Sprites/UI/icon_setting", 96, 96},
    {"Sprites/UI/icon_sign", 96, 96},
    {"Sprites/UI/icon_shop", 96, 96},
    {"Sprites/UI/icon_rank", 96, 96},
    {"Sprites/UI/icon_more", 96, 96},
    {"Sprites/UI/icon_challenge", 96, 96},
    {"Sprites/UI/icon_video", 96, 96},
    {"Sprites/UI/icon_share", 96, 96},
    {"Sprites/UI/icon_camera", 96, 96},
    {"Sprites/UI/icon_pause", 96, 96},
    {"Sprites/UI/icon_music", 96, 96},
    {"Sprites/UI/icon_sound", 96, 96},
    {"Sprites/UI/icon_vibrate", 96, 96},
    {"Sprites/UI/icon_farm", 96, 96},
    {"Sprites/UI/coin", 64, 64},
    {"Sprites/UI/coin_pile", 160, 120},
    {"Sprites/UI/checkbox", 48, 48},
    {"Sprites/UI/checkbox_tick", 48, 48},
    {"Sprites/UI/toggle_on", 120, 64},
    {"Sprites/UI/toggle_off", 120, 64},
    {"Sprites/UI/dot_on", 24, 24},
    {"Sprites/UI/dot_off", 24, 24},
    {"Sprites/UI/arrow_left", 88, 88},
    {"Sprites/UI/arrow_right", 88, 88},
    {"Sprites/UI/notice_bar", 750, 150},
    {"Sprites/UI/age_badge", 96, 112},
    {"Sprites/UI/countdown_bg", 120, 44},
    {"Sprites/UI/bar_bg", 400, 28},
    {"Sprites/UI/bar_fill", 400, 28},
    {"Sprites/Help/page1", 560, 420},
    {"Sprites/Help/page2", 560, 420},
    {"Sprites/Help/page3", 560, 420},
    {"Sprites/Help/page4", 560, 420},
    {"Sprites/Prop/prop_hammer", 110, 110},
    {"Sprites/Prop/prop_move", 110, 110},
    {"Sprites/Prop/prop_undo", 110, 110},
    {"Sprites/Prop/prop_freeze", 110, 110},
    {"Sprites/Prop/prop_swap", 110, 110},
    {"Sprites/Prop/prop_palette", 110, 110},
    {"Sprites/Prop/badge", 40, 40},
    {"Sprites/Prop/lock", 64, 64},
    {"Sprites/Prop/hammer_marker", 80, 80},
    {"Sprites/Seed/seedType_0_0", 138, 204},
    {"Sprites/Seed/seedType_0_1", 138, 204},
    {"Sprites/Seed/seedType_0_2", 138, 204},
    {"Sprites/Seed/seedType_0_3", 138, 204},
    {"Sprites/Seed/seedType_1_0", 170, 159},
    {"Sprites/Seed/seedType_1_1", 170, 159},
    {"Sprites/Seed/seedType_1_2", 170, 159},
    {"Sprites/Seed/seedType_1_3", 170, 159},
    {"Sprites/Seed/seedType_2_0", 184, 162},
    {"Sprites/Seed/seedType_2_1", 184, 162},
    {"Sprites/Seed/seedType_2_2", 184, 162},
    {"Sprites/Seed/seedType_2_3", 184, 162},
    {"Sprites/Seed/seedType_3_0", 172, 163},
    {"Sprites/Seed/seedType_3_1", 172, 163},
    {"Sprites/Seed/seedType_3_2", 172, 163},
    {"Sprites/Seed/seedType_3_3", 172, 163},
    {"Sprites/Manor/bg_farm", 750, 1334},
    {"Sprites/Manor/fence", 750, 40},
    {"Sprites/Manor/land_locked", 200, 150},
    {"Sprites/Manor/land_soil", 200, 150},
    {"Sprites/Manor/land_extend", 84, 84},
    {"Sprites/Manor/btn_manorLand+", 103, 75},
    {"Sprites/Manor/icon_fertilizer", 96, 96},
    {"Sprites/Manor/icon_shovel", 96, 96},
    {"Sprites/Manor/icon_seed_store", 96, 96},
    {"Sprites/Manor/fx_fertilizer", 90, 90},
    {"Sprites/Manor/fx_shovel", 90, 90},
    {"Sprites/UI/avatar", 120, 120},
    {"Sprites/UI/podium_gold", 180, 200},
    {"Sprites/UI/podium_silver", 180, 200},
    {"Sprites/UI/podium_bronze", 180, 200},
    {"Sprites/UI/preview_frame", 120, 120},
    {"Sprites/Prop/chain_link", 40, 22},
    {"Sprites/Prop/chain_link_side", 40, 12},
    {"Sprites/Prop/lock_plate", 64, 64},
    {"Sprites/Prop/badge_empty", 40, 40},
    {"Sprites/Prop/hammer_strike", 120, 120},
    {"Sprites/UI/choice_ring", 120, 120},
    {"Sprites/UI/choice_tick", 44, 44},
};

void PrintTo(const SpriteCase& c, std::ostream* os) { *os << c.path; }

// Decoded pixels in RGBA byte order, independent of the surface's own format.
struct Image {
    int w = 0;
    int h = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
    uint8_t alpha(int x, int y) const { return at(x, y)[3]; }
};

bool loadSprite(const std::string& file, Image& out, std::string& error) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) {
        error = IMG_GetError();
        return false;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    out.w = s->w;
    out.h = s->h;
    out.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        std::copy(row, row + s->w * 4, out.rgba.begin() + static_cast<std::ptrdiff_t>(y) * s->w * 4);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

double colourDistance(const std::array<double, 3>& a, const std::array<int, 3>& b) {
    double dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
    return std::sqrt(dr * dr + dg * dg + db * db);
}

class SpriteTest : public ::testing::TestWithParam<SpriteCase> {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }
};

TEST_P(SpriteTest, LoadsAtNativeSizeAndDraws) {
    const SpriteCase& c = GetParam();
    const std::string file = std::string(LINEUP_ASSET_DIR) + "/" + c.path + ".svg";
    Image img;
    std::string error;
    ASSERT_TRUE(loadSprite(file, img, error)) << file << ": " << error;
    EXPECT_EQ(img.w, c.w) << file;
    EXPECT_EQ(img.h, c.h) << file;

    size_t visible = 0;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) visible += img.alpha(x, y) > 0;
    EXPECT_GT(visible, 0u) << file << " is fully transparent";

    switch (c.kind) {
        case Kind::Plain:
            break;

        case Kind::Ball: {
            // Average over the ball body (drop the faint shadow), weighted by alpha.
            std::array<double, 3> sum{0, 0, 0};
            double weight = 0;
            int minX = img.w, maxX = -1, minY = img.h, maxY = -1;
            for (int y = 0; y < img.h; ++y)
                for (int x = 0; x < img.w; ++x) {
                    const uint8_t* p = img.at(x, y);
                    if (p[3] < 128) continue;
                    for (int k = 0; k < 3; ++k) sum[k] += p[k] * (p[3] / 255.0);
                    weight += p[3] / 255.0;
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
            ASSERT_GT(weight, 0.0) << file;
            for (double& v : sum) v /= weight;

            int nearest = 0;
            for (int i = 1; i < static_cast<int>(kBallColours.size()); ++i)
                if (colourDistance(sum, kBallColours[i]) < colourDistance(sum, kBallColours[nearest])) nearest = i;
            EXPECT_EQ(nearest, c.colour) << file << " average colour " << sum[0] << "," << sum[1] << "," << sum[2];
            EXPECT_LT(colourDistance(sum, kBallColours[c.colour]), 70.0) << file;

            // The ball should fill about 90% of its box, so balls of all skins line up in a cell.
            const double spanX = (maxX - minX + 1) / static_cast<double>(img.w);
            const double spanY = (maxY - minY + 1) / static_cast<double>(img.h);
            EXPECT_GT(spanX, 0.84) << file;
            EXPECT_LT(spanX, 0.97) << file;
            EXPECT_GT(spanY, 0.84) << file;
            EXPECT_LT(spanY, 0.97) << file;
            break;
        }

        case Kind::SquareTile: {
            size_t seeThrough = 0;
            for (int y = 0; y < img.h; ++y)
                for (int x = 0; x < img.w; ++x) seeThrough += img.alpha(x, y) < 255;
            EXPECT_EQ(seeThrough, 0u) << file << " has see-through pixels: the board would show gaps";
            break;
        }

        case Kind::CornerTile: {
            // The board's top-right cell shows it as drawn and mirrors it onto the other three
            // corners, so only the top-right corner may be rounded.
            const int last = img.w - 1, bottom = img.h - 1;
            EXPECT_EQ(img.alpha(last, 0), 0) << file << " top-right corner should be rounded away";
            EXPECT_EQ(img.alpha(0, 0), 255) << file << " top-left corner";
            EXPECT_EQ(img.alpha(0, bottom), 255) << file << " bottom-left corner";
            EXPECT_EQ(img.alpha(last, bottom), 255) << file << " bottom-right corner";
            EXPECT_EQ(img.alpha(img.w / 2, img.h / 2), 255) << file << " centre";
            break;
        }
    }
}

std::string caseName(const ::testing::TestParamInfo<SpriteCase>& info) {
    std::string name = info.param.path;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(AllSprites, SpriteTest, ::testing::ValuesIn(kSprites), caseName);

}  // namespace
