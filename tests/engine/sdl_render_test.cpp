// The SDL backend drawn offscreen and read back pixel by pixel: the canvas fitted into the
// surface with bars beside it, y up, sprites stretched, sliced, filled, tinted, mirrored and
// rotated, Chinese text aligned in its rectangle, frames read back from a window too; taps
// and keys converted for the scene; the texture caches staying bounded; and the mixer
// channels of the audio device. The scenes drawn are left as lineup_sdl_*.png in the
// temporary folder to look at.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlHandles.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/backend/sdl/SpriteCache.h"
#include "engine/backend/sdl/TextCache.h"

#ifndef LINEUP_ASSET_DIR
#define LINEUP_ASSET_DIR "assets"
#endif

namespace {

using engine::Color;
using engine::Vec2;
namespace fs = std::filesystem;

constexpr uint32_t kClear = 0x3B3050FF;  // the bars and whatever the scene leaves uncovered
constexpr uint32_t kRed = 0xFF0000FF, kBlue = 0x0000FFFF, kGreen = 0x00FF00FF;

// 600 × 667 pixels hold the 750 × 1334 canvas at exactly half a pixel per unit, with bars of
// 112.5 pixels left and right.
constexpr int kWidth = 600, kHeight = 667;
constexpr float kScale = 0.5f, kBar = 112.5f;

struct Pixel {
    int x, y;
};
Pixel ToPixel(Vec2 canvas) {
    return {static_cast<int>(kBar + (canvas.x + 375) * kScale), static_cast<int>((667 - canvas.y) * kScale)};
}

int Channel(uint32_t rgba, int shift) { return static_cast<int>((rgba >> shift) & 0xFF); }
bool Near(uint32_t a, uint32_t b, int tolerance = 10) {
    for (int shift : {24, 16, 8})
        if (std::abs(Channel(a, shift) - Channel(b, shift)) > tolerance) return false;
    return true;
}
std::string Hex(uint32_t rgba) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", rgba);
    return text;
}

// Sprites whose pixels are known: two halves to see mirroring and rotation, a red top-left
// corner to tell the mirror axes apart, a frame to see nine-slicing, white to see tinting.
void WriteSprites(const fs::path& root) {
    fs::create_directories(root / "Sprites/Test");
    std::ofstream(root / "Sprites/Test/halves.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
        << R"(<rect x="0" y="0" width="20" height="20" fill="#ff0000"/>)"
        << R"(<rect x="20" y="0" width="20" height="20" fill="#0000ff"/></svg>)";
    std::ofstream(root / "Sprites/Test/frame.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="30">)"
        << R"(<rect x="0" y="0" width="30" height="30" fill="#ff0000"/>)"
        << R"(<rect x="10" y="10" width="10" height="10" fill="#00ff00"/></svg>)";
    std::ofstream(root / "Sprites/Test/corner.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">)"
        << R"(<rect x="0" y="0" width="20" height="20" fill="#0000ff"/>)"
        << R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/></svg>)";
    // The same halves as a PNG, 20 × 10 pixels.
    engine::sdl::SurfacePtr png(SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_ARGB8888));
    const SDL_Rect left{0, 0, 10, 10}, right{10, 0, 10, 10};
    SDL_FillRect(png.get(), &left, 0xFFFF0000);
    SDL_FillRect(png.get(), &right, 0xFF0000FF);
    IMG_SavePNG(png.get(), (root / "Sprites/Test/halves_png.png").string().c_str());
    std::ofstream(root / "Sprites/Test/white.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
        << R"(<rect x="0" y="0" width="10" height="10" fill="#ffffff"/></svg>)";
}

struct ImageLayout {
    Vec2 position;
    Vec2 size;
    std::string sprite;  // empty: a plain colour
    Color color = Color::White();
    float rotation = 0;
    Vec2 scale{1, 1};
    engine::ImageType type = engine::ImageType::Simple;
    float fill = 1;
    float slice = 0;
};

engine::Node* AddImage(engine::Node* parent, const ImageLayout& layout) {
    engine::Node* node = parent->CreateChild("Image");
    node->SetLocalPosition({layout.position.x, layout.position.y, 0});
    node->SetSize(layout.size);
    node->SetLocalRotation(layout.rotation);
    node->SetLocalScale({layout.scale.x, layout.scale.y, 1});
    auto* image = node->AddComponent<engine::Image>();
    image->SetSprite(layout.sprite);
    image->SetColor(layout.color);
    image->type = layout.type;
    image->SetFillAmount(layout.fill);
    image->sliceBorder = layout.slice;
    return node;
}

engine::Text* AddText(engine::Scene& scene, Vec2 position, Vec2 size, const std::string& text, int fontSize,
                      engine::TextAlign align, bool wrap) {
    engine::Node* node = scene.root()->CreateChild("Text");
    node->SetLocalPosition({position.x, position.y, 0});
    node->SetSize(size);
    auto* label = node->AddComponent<engine::Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->align = align;
    label->wrap = wrap;
    return label;
}

class SdlBackendTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    void SetUp() override {
        // One folder per process: CTest runs the tests side by side.
        root_ = fs::path(::testing::TempDir()) / ("lineup_sdl_backend_" + std::to_string(getpid()));
        fs::remove_all(root_);
        WriteSprites(root_);
        engine::Resources::SetRoots({root_.string(), LINEUP_ASSET_DIR});
        engine::Log::ClearRecent();
    }
    void TearDown() override {
        platform_.Close();
        engine::Resources::SetRoots({});
        fs::remove_all(root_);
    }

    void Open(int width = kWidth, int height = kHeight) {
        engine::sdl::WindowOptions options;
        options.offscreen = true;
        options.audio = false;
        options.width = width;
        options.height = height;
        ASSERT_TRUE(platform_.Open(options)) << SDL_GetError();
        // A canvas of another shape than the window's, so the bars beside it show too.
        scene_.SetCanvasSize({750, 1334});
    }

    uint32_t At(Vec2 canvas) {
        const Pixel pixel = ToPixel(canvas);
        return platform_.ReadPixel(pixel.x, pixel.y);
    }

    // The box around the pixels that differ from the background inside a canvas rectangle.
    struct Ink {
        int count = 0, left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    };
    Ink InkIn(Vec2 centre, Vec2 size) {
        const Pixel from = ToPixel({centre.x - size.x / 2, centre.y + size.y / 2});
        const Pixel to = ToPixel({centre.x + size.x / 2, centre.y - size.y / 2});
        Ink ink;
        for (int y = from.y; y < to.y; ++y)
            for (int x = from.x; x < to.x; ++x)
                if (!Near(platform_.ReadPixel(x, y), kClear, 40)) {
                    ++ink.count;
                    ink.left = std::min(ink.left, x);
                    ink.right = std::max(ink.right, x);
                    ink.top = std::min(ink.top, y);
                    ink.bottom = std::max(ink.bottom, y);
                }
        return ink;
    }

    fs::path root_;
    engine::Scene scene_;
    engine::sdl::SdlPlatform platform_;
};

TEST_F(SdlBackendTest, TheCanvasHasTheWindowsShapeAndAtLeastSevenFiftyByAThousandUnits) {
    struct Case {
        int width, height;
        Vec2 canvas;
    };
    const Case cases[] = {
        {450, 800, {750, 1333.33f}},  // 16:9 upright
        {400, 1000, {750, 1875}},     // taller: the canvas grows
        {1125, 2436, {750, 1624}},    // a notched phone
        {1536, 2048, {750, 1000}},    // a 4:3 tablet upright
        {1000, 1000, {1000, 1000}},   // wider than 3:4: a thousand units high
        {1920, 1080, {1777.78f, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Open(c.width, c.height);
        EXPECT_EQ(platform_.PixelWidth(), c.width);
        EXPECT_EQ(platform_.PixelHeight(), c.height);
        EXPECT_NEAR(platform_.CanvasSize().x, c.canvas.x, 0.01f);
        EXPECT_NEAR(platform_.CanvasSize().y, c.canvas.y, 0.01f);
        EXPECT_NEAR(platform_.PixelAspect(), static_cast<float>(c.width) / static_cast<float>(c.height), 1e-4f);
        platform_.Close();
    }
}

void AddTestImages(engine::Node* stage) {
    using engine::ImageType;
    const std::string halves = "Sprites/Test/halves", frame = "Sprites/Test/frame", white = "Sprites/Test/white";
    AddImage(stage, {{-200, 550}, {100, 100}, "", Color{1, 0, 1, 1}});               // high up
    AddImage(stage, {{-200, 300}, {200, 100}, "", Color{0.125f, 0.75f, 0.25f, 1}});  // plain
    AddImage(stage, {{200, 300}, {200, 100}, halves});                               // as drawn
    AddImage(stage, {{200, 100}, {200, 100}, halves, Color::White(), 0, {-1, 1}});   // mirrored
    AddImage(stage, {{-200, 100}, {200, 100}, halves, Color::White(), 0, {1, 1}, ImageType::Filled, 0.5f});
    AddImage(stage, {{200, -150}, {200, 100}, halves, Color::White(), 90});  // quarter turn
    AddImage(stage, {{-200, -150}, {200, 40}, "", Color{1, 1, 0, 1}, 45});   // turned plain
    AddImage(stage, {{-300, 430}, {100, 100}, halves});                      // stretched square
    AddImage(stage, {{-300, 220}, {100, 60}, "Sprites/Test/halves_png"});
    AddImage(stage, {{100, 450}, {100, 100}, "Sprites/Test/corner", Color::White(), 0, {1, -1}});
    AddImage(stage, {{250, 450}, {100, 100}, "Sprites/Test/corner", Color::White(), 0, {-1, -1}});
    AddImage(stage, {{-200, -350}, {300, 100}, frame, Color::White(), 0, {1, 1}, ImageType::Sliced, 1, 10});
    AddImage(stage, {{200, -350}, {100, 100}, white, Color{1, 0.5f, 0, 1}});  // tinted
    AddImage(stage, {{300, -480}, {60, 60}, white, Color{1, 1, 1, 0.5f}});    // faded sprite
    AddImage(stage, {{0, -480}, {300, 140}, "", Color{1, 1, 1, 0.5f}});       // translucent, large
    AddImage(stage, {{-300, -480}, {40, 40}, "", Color{1, 1, 1, 0.5f}});      // translucent, small
    AddImage(stage, {{0, -600}, {1400, 40}, "", Color{1, 1, 0, 1}});          // wider than the canvas
}

// Sprite textures are made at the size drawn, at stepped sizes while a size is changing, and
// at the drawn size again once it has settled; each way must draw the same picture.
// A canvas of another shape than the window's sits in the middle with the backdrop in the
// bars; one of the window's own shape has no bars, so nothing of it shows.
TEST_F(SdlBackendTest, TheBackdropFillsTheBarsBesideTheCanvas) {
    std::ofstream(root_ / "Sprites/Test/backdrop.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200">)"
        << R"(<rect x="0" y="0" width="300" height="200" fill="#40c060"/></svg>)";
    struct Case {
        int width, height;
        bool bars;
    };
    for (const Case c : {Case{1200, 800, true}, Case{450, 800, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::sdl::WindowOptions options;
        options.offscreen = true;
        options.audio = false;
        options.width = c.width;
        options.height = c.height;
        options.backdrop = "Sprites/Test/backdrop";
        ASSERT_TRUE(platform_.Open(options)) << SDL_GetError();
        engine::Scene scene;
        scene.SetCanvasSize(c.bars ? Vec2{750, 1334} : platform_.CanvasSize());
        platform_.Present(scene);
        if (c.bars) {
            EXPECT_TRUE(Near(platform_.ReadPixel(10, 400), 0x40C060FF, 8)) << std::hex << platform_.ReadPixel(10, 400);
            EXPECT_TRUE(Near(platform_.ReadPixel(1190, 10), 0x40C060FF, 8));
        }
        EXPECT_TRUE(Near(platform_.ReadPixel(c.width / 2, c.height / 2), kClear, 8))
            << "the canvas itself is the scene's";
        platform_.Close();
    }
}

TEST_F(SdlBackendTest, ImagesLandWhereTheirTransformPutsThem) {
    struct Moment {
        const char* what;
        float earlierScale;  // drawn at this scale first, so the textures are of another size
        int frames;
    };
    const Moment moments[] = {
        {"first sight", 1, 1},
        {"while the size changes", 0.8f, 1},
        {"once the size has settled", 0.8f, 12},
    };
    struct Probe {
        const char* what;
        Vec2 at;
        uint32_t expected;
    };
    const uint32_t halfWhite = 0x9D98A8FF;  // white at half alpha over the background
    const Probe probes[] = {
        {"up is up: the node at y = 550 is near the top", {-200, 550}, 0xFF00FFFF},
        {"and nothing is mirrored to the bottom", {-200, -550}, kClear},
        {"plain rectangle", {-200, 300}, 0x20C040FF},
        {"plain rectangle ends at its size", {-200, 360}, kClear},
        {"sprite, left half", {150, 300}, kRed},
        {"sprite, right half", {250, 300}, kBlue},
        {"stretched to a square, left half", {-330, 430}, kRed},
        {"stretched to a square, right half", {-270, 430}, kBlue},
        {"PNG sprite, left half", {-330, 220}, kRed},
        {"PNG sprite, right half", {-270, 220}, kBlue},
        {"upside down: the top-left corner goes to the bottom left", {75, 425}, kRed},
        {"upside down: and not to the top left", {75, 475}, kBlue},
        {"mirrored both ways: the top-left corner goes to the bottom right", {275, 425}, kRed},
        {"mirrored both ways: and not to the top left", {225, 475}, kBlue},
        {"mirrored sprite, left", {150, 100}, kBlue},
        {"mirrored sprite, right", {250, 100}, kRed},
        {"filled: the left half of the texture in the left half", {-210, 100}, kRed},
        {"filled: nothing on the right", {-150, 100}, kClear},
        {"quarter turn counter-clockwise: the left half goes down", {200, -200}, kRed},
        {"quarter turn counter-clockwise: the right half goes up", {200, -100}, kBlue},
        {"quarter turn: nothing where the unturned sprite's end was", {285, -150}, kClear},
        {"turned plain rectangle along its diagonal", {-200 + 56, -150 + 56}, 0xFFFF00FF},
        {"turned plain rectangle: not along the x axis", {-200 + 80, -150}, kClear},
        {"sliced: the left border keeps its width", {-345, -350}, kRed},
        {"sliced: the centre stretches right after it", {-335, -350}, kGreen},
        {"sliced: the right border", {-55, -350}, kRed},
        {"sliced: the top border", {-200, -305}, kRed},
        {"sliced: the centre", {-200, -350}, kGreen},
        {"tinted white sprite", {200, -350}, 0xFF8000FF},
        {"faded white sprite", {300, -480}, halfWhite},
        {"large translucent rectangle", {0, -480}, halfWhite},
        {"large translucent rectangle, near its corner", {-145, -415}, halfWhite},
        {"large translucent rectangle ends at its size", {0, -400}, kClear},
        {"small translucent rectangle", {-300, -480}, halfWhite},
        {"inside the canvas a wide node draws", {370, -600}, 0xFFFF00FF},
    };
    struct BarProbe {
        const char* what;
        int x, y;
    };
    const BarProbe bars[] = {
        {"left bar", 20, 300},
        {"right bar", kWidth - 20, 300},
        {"left bar beside the wide node", 100, ToPixel({0, -600}).y},
        {"right bar beside the wide node", kWidth - 100, ToPixel({0, -600}).y},
    };

    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.what);
        Open();  // afresh: no textures yet
        engine::Node* stage = scene_.root()->CreateChild("Stage");
        AddTestImages(stage);
        if (moment.earlierScale != 1) {
            stage->SetLocalScale({moment.earlierScale, moment.earlierScale, 1});
            platform_.Present(scene_);
            stage->SetLocalScale({1, 1, 1});
        }
        for (int i = 0; i < moment.frames; ++i) platform_.Present(scene_);

        for (const Probe& probe : probes) {
            const uint32_t actual = At(probe.at);
            EXPECT_TRUE(Near(actual, probe.expected))
                << probe.what << ": " << Hex(actual) << " != " << Hex(probe.expected);
        }
        for (const BarProbe& bar : bars) {
            const uint32_t actual = platform_.ReadPixel(bar.x, bar.y);
            EXPECT_TRUE(Near(actual, kClear, 2)) << bar.what << ": " << Hex(actual);
        }
        // The nine pieces of the sliced sprite meet without a gap.
        const Pixel from = ToPixel({-350, -300}), to = ToPixel({-50, -400});
        int gaps = 0;
        for (int x = from.x + 1; x < to.x - 1; ++x)
            gaps += Near(platform_.ReadPixel(x, (from.y + to.y) / 2), kClear, 30);
        for (int y = from.y + 1; y < to.y - 1; ++y)
            gaps += Near(platform_.ReadPixel((from.x + to.x) / 2, y), kClear, 30);
        EXPECT_EQ(gaps, 0) << "background pixels across the sliced sprite";
        if (&moment == &moments[0]) {
            EXPECT_TRUE(platform_.Screenshot((fs::path(::testing::TempDir()) / "lineup_sdl_images.png").string()));
        }
        engine::Node::Destroy(stage);
        scene_.CollectGarbage();
    }
}

TEST_F(SdlBackendTest, MissingSpriteIsReportedOnceAndDrawsNothing) {
    Open();
    const std::string missing = "Sprites/Test/nowhere";
    AddImage(scene_.root(), {{0, 0}, {200, 200}, missing});
    platform_.Present(scene_);
    platform_.Present(scene_);
    EXPECT_TRUE(Near(At({0, 0}), kClear, 2));
    const std::string& log = engine::Log::Recent();
    const size_t first = log.find(missing);
    EXPECT_NE(first, std::string::npos) << "a missing sprite is reported";
    EXPECT_EQ(log.find(missing, first + 1), std::string::npos) << "once, not every frame";
}

// A window's back buffer is gone once shown, so reading back works differently there; the
// dummy video driver gives a window without a display.
TEST_F(SdlBackendTest, ScreenshotHoldsTheFrameDrawn) {
    for (bool offscreen : {true, false}) {
        SCOPED_TRACE(offscreen ? "offscreen" : "window");
        engine::sdl::WindowOptions options;
        options.offscreen = offscreen;
        options.renderer = engine::sdl::RendererChoice::Software;
        options.audio = false;
        options.width = kWidth;
        options.height = kHeight;
        ASSERT_TRUE(platform_.Open(options)) << SDL_GetError();
        ASSERT_EQ(platform_.PixelWidth(), kWidth);
        ASSERT_EQ(platform_.PixelHeight(), kHeight);
        scene_.SetCanvasSize({750, 1334});
        engine::Node* stage = scene_.root()->CreateChild("Stage");
        AddImage(stage, {{-200, 300}, {200, 100}, "", Color{0.125f, 0.75f, 0.25f, 1}});
        AddImage(stage, {{200, -300}, {200, 100}, "Sprites/Test/halves"});
        platform_.Present(scene_);

        const Vec2 points[] = {{-200, 300}, {150, -300}, {250, -300}, {0, 0}};
        const uint32_t expected[] = {0x20C040FF, kRed, kBlue, kClear};
        for (size_t i = 0; i < std::size(points); ++i)
            EXPECT_TRUE(Near(At(points[i]), expected[i])) << Hex(At(points[i]));

        const std::string file = (root_ / "screenshot.png").string();
        ASSERT_TRUE(platform_.Screenshot(file));
        engine::sdl::SurfacePtr shot(IMG_Load(file.c_str()));
        ASSERT_TRUE(shot) << IMG_GetError();
        ASSERT_EQ(shot->w, kWidth);
        ASSERT_EQ(shot->h, kHeight);
        engine::sdl::SurfacePtr rgba(SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_RGBA8888, 0));
        ASSERT_TRUE(rgba);
        for (Vec2 at : points) {
            const Pixel pixel = ToPixel(at);
            const auto* row = static_cast<const uint8_t*>(rgba->pixels) + pixel.y * rgba->pitch;
            EXPECT_EQ(Hex(reinterpret_cast<const uint32_t*>(row)[pixel.x]), Hex(platform_.ReadPixel(pixel.x, pixel.y)));
        }

        // A later frame is what is read back then, not the first one kept.
        engine::Node::Destroy(stage);
        scene_.CollectGarbage();
        platform_.Present(scene_);
        EXPECT_TRUE(Near(At(points[0]), kClear)) << Hex(At(points[0]));
        platform_.Close();
    }
}

TEST_F(SdlBackendTest, ChineseTextIsDrawnAlignedInItsRectangle) {
    Open();
    const std::string label = "开始游戏";  // four glyphs of 40 units: 160 units, 80 pixels
    const Vec2 size{600, 80};
    struct Case {
        engine::TextAlign align;
        float y;
    };
    const Case cases[] = {
        {engine::TextAlign::Left, 500},
        {engine::TextAlign::Center, 380},
        {engine::TextAlign::Right, 260},
    };
    for (const Case& c : cases) AddText(scene_, {0, c.y}, size, label, 40, c.align, true);
    auto* outlined = AddText(scene_, {0, 100}, size, label, 60, engine::TextAlign::Center, false);
    outlined->SetColor(Color{1, 0.85f, 0.2f, 1});
    outlined->outlineColor = Color{0, 0, 0, 1};
    outlined->outlineWidth = 6;
    platform_.Present(scene_);

    for (const Case& c : cases) {
        SCOPED_TRACE("text row at y " + std::to_string(static_cast<int>(c.y)));
        const Ink ink = InkIn({0, c.y}, size);
        ASSERT_GT(ink.count, 200) << "the glyphs are drawn";
        EXPECT_NEAR(ink.right - ink.left, 80, 8) << "four glyphs at 40 units";
        const Pixel left = ToPixel({-size.x / 2, c.y}), centre = ToPixel({0, c.y}), right = ToPixel({size.x / 2, c.y});
        int measured = (ink.left + ink.right) / 2, expected = centre.x;
        if (c.align == engine::TextAlign::Left) measured = ink.left, expected = left.x;
        if (c.align == engine::TextAlign::Right) measured = ink.right, expected = right.x;
        EXPECT_NEAR(measured, expected, 4) << "aligned in the rectangle";
        EXPECT_NEAR((ink.top + ink.bottom) / 2, centre.y, 4) << "centred vertically";
    }

    // The outline is drawn under the fill: black around yellow glyphs, as much on each side.
    const Ink ink = InkIn({0, 100}, size);
    Ink fill;
    int dark = 0;
    for (int y = ink.top; y <= ink.bottom; ++y)
        for (int x = ink.left; x <= ink.right; ++x) {
            const uint32_t pixel = platform_.ReadPixel(x, y);
            dark += Near(pixel, 0x000000FF, 30);
            if (!Near(pixel, 0xFFD933FF, 30)) continue;
            ++fill.count;
            fill.left = std::min(fill.left, x), fill.right = std::max(fill.right, x);
            fill.top = std::min(fill.top, y), fill.bottom = std::max(fill.bottom, y);
        }
    EXPECT_GT(fill.count, 100);
    EXPECT_GT(dark, 100);
    EXPECT_NEAR(fill.left - ink.left, ink.right - fill.right, 1);
    EXPECT_NEAR(fill.top - ink.top, ink.bottom - fill.bottom, 1);

    const std::string file = (fs::path(::testing::TempDir()) / "lineup_sdl_text.png").string();
    EXPECT_TRUE(platform_.Screenshot(file));
}

TEST_F(SdlBackendTest, WrappedTextBreaksIntoLinesWithinTheWidth) {
    Open();
    const std::string label = "开始游戏开始游戏开始游戏";  // twelve glyphs of 40 units: 480 units
    struct Case {
        bool wrap;
        float y;
        int minLines, maxLines;
    };
    const Case cases[] = {{true, 300, 3, 3}, {false, -300, 1, 1}};
    const Vec2 size{200, 300};
    for (const Case& c : cases) AddText(scene_, {0, c.y}, size, label, 40, engine::TextAlign::Center, c.wrap);
    platform_.Present(scene_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wrap ? "wrapped" : "one line");
        // One line of 40-unit glyphs is about 20 pixels high, a line skip a little more.
        const Ink ink = InkIn({0, c.y}, {750, size.y});
        ASSERT_GT(ink.count, 0);
        const int lines = (ink.bottom - ink.top + 1 + 10) / 24;
        EXPECT_GE(std::max(lines, 1), c.minLines);
        EXPECT_LE(std::max(lines, 1), c.maxLines);
        if (c.wrap) {
            EXPECT_LE(ink.right - ink.left, size.x * kScale + 2) << "lines stay within the rectangle";
        } else {
            EXPECT_GT(ink.right - ink.left, size.x * kScale * 2) << "an unwrapped line runs on";
        }
    }
}

// Events are pushed into SDL's queue as the window system would; the scene sees taps on
// its buttons in canvas units.
TEST_F(SdlBackendTest, TapsReachTheButtonUnderThePointer) {
    Open();
    auto button = [&](Vec2 at, int& clicks) {
        engine::Node* node = AddImage(scene_.root(), {at, {200, 100}, "", Color::White()});
        node->AddComponent<engine::Button>()->AddListener([&clicks] { ++clicks; });
    };
    int clicksA = 0, clicksB = 0;
    button({200, -300}, clicksA);  // pixel (400, 483)
    button({-200, 300}, clicksB);  // pixel (200, 183)

    enum Kind { MouseDown, MouseUp, RightDown, RightUp, FingerDown, FingerUp };
    struct Step {
        Kind kind;
        float x, y;  // pixels
        int finger = 7;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int a, b;
    };
    const Case cases[] = {
        {"click on A", {{MouseDown, 400, 483}, {MouseUp, 402, 480}}, 1, 0},
        {"click on B", {{MouseDown, 200, 183}, {MouseUp, 200, 183}}, 0, 1},
        {"y is flipped: B's pixel row with A's column is nothing", {{MouseDown, 400, 183}, {MouseUp, 400, 183}}, 0, 0},
        {"press on A, release on B", {{MouseDown, 400, 483}, {MouseUp, 200, 183}}, 0, 0},
        {"in the bar beside A's row", {{MouseDown, 40, 483}, {MouseUp, 40, 483}}, 0, 0},
        {"right button", {{RightDown, 400, 483}, {RightUp, 400, 483}}, 0, 0},
        {"finger on A", {{FingerDown, 400, 483}, {FingerUp, 400, 483}}, 1, 0},
        {"a second finger meanwhile is ignored",
         {{FingerDown, 400, 483}, {FingerDown, 200, 183, 8}, {FingerUp, 200, 183, 8}, {FingerUp, 400, 483}},
         1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicksA = clicksB = 0;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        for (const Step& step : c.steps) {
            SDL_Event event{};
            if (step.kind == FingerDown || step.kind == FingerUp) {
                event.type = step.kind == FingerDown ? SDL_FINGERDOWN : SDL_FINGERUP;
                event.tfinger.fingerId = step.finger;
                event.tfinger.x = step.x / kWidth;
                event.tfinger.y = step.y / kHeight;
            } else {
                const bool down = step.kind == MouseDown || step.kind == RightDown;
                event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                event.button.button =
                    step.kind == RightDown || step.kind == RightUp ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
                event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
                event.button.x = static_cast<int>(step.x);
                event.button.y = static_cast<int>(step.y);
            }
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        }
        ASSERT_TRUE(platform_.PumpEvents(scene_));
        scene_.Frame(1.0f / 60);
        EXPECT_EQ(clicksA, c.a);
        EXPECT_EQ(clicksB, c.b);
    }
}

TEST_F(SdlBackendTest, BackKeysAndQuit) {
    Open();
    struct Case {
        SDL_Keycode key;
        bool back;
    };
    const Case cases[] = {{SDLK_ESCAPE, true}, {SDLK_AC_BACK, true}, {SDLK_SPACE, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = c.key;
        SDL_PushEvent(&event);
        ASSERT_TRUE(platform_.PumpEvents(scene_));
        scene_.Frame(1.0f / 60);
        EXPECT_EQ(scene_.backPressedThisFrame(), c.back);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(platform_.PumpEvents(scene_));
    EXPECT_FALSE(platform_.PumpEvents(scene_)) << "closed stays closed";
}

// The game's keys reach the scene's key handler; an Escape the handler takes is no back key,
// and a held arrow walks on while a held Enter acts once.
TEST_F(SdlBackendTest, KeysReachTheKeyHandler) {
    Open();
    std::vector<engine::Key> heard;
    scene_.SetKeyHandler([&](engine::Key key) {
        heard.push_back(key);
        return key == engine::Key::Escape;
    });
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        bool repeat;
        std::vector<engine::Key> heard;
        bool back;
    };
    const Case cases[] = {
        {SDLK_UP, 0, false, {engine::Key::Up}, false},
        {SDLK_UP, 0, true, {engine::Key::Up}, false},
        {SDLK_RETURN, 0, true, {}, false},
        {SDLK_TAB, KMOD_LSHIFT, false, {engine::Key::BackTab}, false},
        {SDLK_3, 0, false, {engine::Key::Digit3}, false},
        {SDLK_ESCAPE, 0, false, {engine::Key::Escape}, false},
        {SDLK_AC_BACK, 0, false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        heard.clear();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = c.key;
        event.key.keysym.mod = c.mod;
        event.key.repeat = c.repeat ? 1 : 0;
        SDL_PushEvent(&event);
        ASSERT_TRUE(platform_.PumpEvents(scene_));
        scene_.Frame(1.0f / 60);
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(scene_.backPressedThisFrame(), c.back);
    }
    scene_.SetKeyHandler({});
}

TEST_F(SdlBackendTest, WaitingForAnEventKeepsItForTheScene) {
    Open();
    int clicks = 0;
    engine::Node* node = AddImage(scene_.root(), {{0, 0}, {200, 100}, "", Color::White()});
    node->AddComponent<engine::Button>()->AddListener([&clicks] { ++clicks; });
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    EXPECT_FALSE(platform_.WaitForEvent(0)) << "nothing queued";

    const Pixel centre = ToPixel({0, 0});
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = centre.x;
        event.button.y = centre.y;
        SDL_PushEvent(&event);
    }
    EXPECT_TRUE(platform_.WaitForEvent(1000));
    ASSERT_TRUE(platform_.PumpEvents(scene_));
    scene_.Frame(1.0f / 60);
    EXPECT_EQ(clicks, 1) << "the press WaitForEvent woke for still counts";
}

// The caches keep what is drawn and forget the rest, so neither a score counting up nor a
// window being resized can fill the memory.
class SdlCacheTest : public SdlBackendTest {
protected:
    void SetUp() override {
        SdlBackendTest::SetUp();
        target_.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer_.reset(SDL_CreateSoftwareRenderer(target_.get()));
        ASSERT_TRUE(renderer_) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0);
    }
    void TearDown() override {
        renderer_.reset();
        TTF_Quit();
        SdlBackendTest::TearDown();
    }
    engine::sdl::SurfacePtr target_;
    engine::sdl::RendererPtr renderer_;
};

TEST_F(SdlCacheTest, TextsNoLongerDrawnAreForgotten) {
    engine::sdl::TextCache cache(renderer_.get());
    engine::sdl::TextRequest request;
    request.pixelSize = 20;
    const std::string title = "开始游戏";
    const engine::sdl::TextTexture* first = cache.Get(title, request);
    ASSERT_TRUE(first && first->texture);
    SDL_Texture* const texture = first->texture;
    size_t most = 0;
    for (int frame = 0; frame < 1000; ++frame) {
        ASSERT_EQ(cache.Get(title, request)->texture, texture) << "a text drawn every frame is made once";
        ASSERT_TRUE(cache.Get(std::to_string(frame), request));  // a counter: another text every frame
        cache.EndFrame();
        most = std::max(most, cache.size());
    }
    EXPECT_LE(most, 300u) << "a few seconds of frames at most, not all thousand";
}

// The logo's title asks for bold: the same text in heavier strokes, more ink in each glyph.
TEST_F(SdlCacheTest, BoldTextLaysMoreInk) {
    auto inkOf = [](bool bold) {
        engine::sdl::TextRequest request;
        request.pixelSize = 40;
        request.bold = bold;
        engine::sdl::SurfacePtr read(SDL_CreateRGBSurfaceWithFormat(0, 200, 80, 32, SDL_PIXELFORMAT_ARGB8888));
        engine::sdl::RendererPtr reader(SDL_CreateSoftwareRenderer(read.get()));
        SDL_SetRenderDrawColor(reader.get(), 0, 0, 0, 255);
        SDL_RenderClear(reader.get());
        engine::sdl::TextCache cache(reader.get());
        const engine::sdl::TextTexture* text = cache.Get("LineUp", request);
        EXPECT_TRUE(text && text->texture);
        if (!text || !text->texture) return 0L;
        const SDL_Rect at{0, 0, text->width, text->height};
        SDL_RenderCopy(reader.get(), text->texture, nullptr, &at);
        long ink = 0;
        const auto* pixels = static_cast<const uint32_t*>(read->pixels);
        for (int i = 0; i < read->w * read->h; ++i) ink += (pixels[i] >> 16) & 0xFF;
        return ink;
    };
    const long regular = inkOf(false), bold = inkOf(true);
    EXPECT_GT(bold, regular * 11 / 10) << "regular " << regular << ", bold " << bold;
}

engine::sdl::SpriteCache::Need Drawn(float width, float height) {
    engine::sdl::SpriteCache::Need need;
    need.drawnPixels = {width, height};
    return need;
}

TEST_F(SdlCacheTest, SpriteSizesPassedThroughAreForgotten) {
    engine::sdl::SpriteCache cache(renderer_.get());
    const std::string path = "Sprites/Test/halves";
    size_t most = 0;
    for (int frame = 0; frame < 100; ++frame) {  // a window being resized: another size every frame
        const float width = 200.0f + static_cast<float>(frame) * 3;
        const engine::sdl::SpriteTexture* sprite = cache.Get(path, Drawn(width, width / 2));
        ASSERT_TRUE(sprite);
        EXPECT_GE(sprite->width, width - 1) << "never blurrier than drawn";
        cache.EndFrame();
        most = std::max(most, cache.bytes());
    }
    const size_t settledBytes = 500 * 250 * 4;
    EXPECT_LT(most, 10 * settledBytes) << "a few stepped sizes while resizing, not one texture per frame";

    const engine::sdl::SpriteTexture* settled = nullptr;
    for (int frame = 0; frame < 400; ++frame) {
        settled = cache.Get(path, Drawn(500, 250));
        cache.EndFrame();
    }
    ASSERT_TRUE(settled);
    EXPECT_EQ(settled->width, 500) << "once settled, drawn pixel for pixel";
    EXPECT_EQ(settled->height, 250);
    EXPECT_EQ(cache.bytes(), settledBytes) << "the sizes passed through are gone";
}

// A short mono 16-bit WAV, enough for the mixer to have something on the channel.
void WriteWav(const fs::path& file, int samples) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(44100), u32(44100 * 2), u16(2), u16(16);
    out << "data";
    u32(samples * 2);
    for (int i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 100 < 50) ? 8000 : -8000));
}

TEST_F(SdlBackendTest, AudioChannelsPlayStopAndGrowOnDemand) {
    const fs::path clip = root_ / "beep.wav";
    WriteWav(clip, 44100 * 5);
    engine::sdl::SdlAudio audio;
    ASSERT_TRUE(audio.open()) << "the dummy audio driver opens";

    std::vector<int> channels;
    for (int i = 0; i < 20; ++i) channels.push_back(audio.OpenChannel());  // more than the mixer's first 8
    for (int i = 0; i < 20; ++i) EXPECT_EQ(channels[i], i);
    EXPECT_GE(Mix_AllocateChannels(-1), 20);

    audio.Play(channels[19], clip.string(), 0.5f, true);
    EXPECT_EQ(Mix_Playing(channels[19]), 1);
    EXPECT_EQ(Mix_Volume(channels[19], -1), 64);
    audio.SetVolume(channels[19], 1);
    EXPECT_EQ(Mix_Volume(channels[19], -1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_Playing(channels[3]), 0) << "other channels stay quiet";
    audio.Stop(channels[19]);
    EXPECT_EQ(Mix_Playing(channels[19]), 0);

    const std::string missing = (root_ / "missing.wav").string();
    audio.Play(channels[0], missing, 1, false);
    audio.Play(channels[0], missing, 1, false);
    const std::string& log = engine::Log::Recent();
    const size_t first = log.find("missing.wav");
    EXPECT_NE(first, std::string::npos);
    EXPECT_EQ(log.find("missing.wav", first + 1), std::string::npos) << "reported once";
    EXPECT_EQ(Mix_Playing(channels[0]), 0);
}

TEST_F(SdlBackendTest, WithoutAnAudioDeviceTheGameStaysSilentAndRuns) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    const std::string restore = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        engine::sdl::SdlAudio audio;
        EXPECT_FALSE(audio.open());
        EXPECT_NE(engine::Log::Recent().find("no audio device"), std::string::npos);
        EXPECT_EQ(audio.OpenChannel(), 0);
        EXPECT_EQ(audio.OpenChannel(), 1);
        audio.Play(1, (root_ / "beep.wav").string(), 1, false);
        audio.SetVolume(1, 0.3f);
        audio.Stop(1);
    }
    if (previous)
        setenv("SDL_AUDIODRIVER", restore.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
