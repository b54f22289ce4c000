// Every screen at the shapes the game is laid out for, in every language: no two sibling
// controls (texts, and buttons a finger can reach) cover each other, and none lies outside the
// window, as the state dump reports them in pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "support/ScreenCases.h"
#include "support/TestGame.h"
#include "support/TextLanguages.h"
#include "ui/UIManager.h"

namespace {

struct Rect {
    std::string path;
    long left, top, width, height;
};

// How far two rectangles overlap, in pixels each way; a shared edge is no overlap.
long Overlap(const Rect& a, const Rect& b) {
    const long x = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const long y = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    return x > 0 && y > 0 ? std::min(x, y) : 0;
}

std::string Parent(const std::string& path) { return path.substr(0, path.rfind('/')); }

using screen_cases::ScreenCase;
using screen_cases::Window;

std::vector<Rect> ControlsOf(const nlohmann::json& dump, const std::string& screen) {
    std::vector<Rect> rects;
    const std::string prefix = screen + "/";
    for (const auto& [path, r] : dump["rects"].items())
        if (path.rfind(prefix, 0) == 0)
            rects.push_back({path, r[0].get<long>(), r[1].get<long>(), r[2].get<long>(), r[3].get<long>()});
    return rects;
}

class LayoutOverlap : public ::testing::TestWithParam<Window> {};

TEST_P(LayoutOverlap, NoTwoSiblingControlsOfAScreenCoverEachOther) {
    screen_cases::ForEachScreenIn(
        GetParam(), [](TestGame& game, const ScreenCase& c, const std::string&, screen_cases::WindowSize) {
            const nlohmann::json dump = game.Dump();
            const std::string screen = screen_cases::ScreenName(c);
            ASSERT_NE(std::find(dump["screens"].begin(), dump["screens"].end(), screen), dump["screens"].end());
            std::map<std::string, std::vector<Rect>> siblings;
            for (const Rect& rect : ControlsOf(dump, screen)) siblings[Parent(rect.path)].push_back(rect);
            size_t checked = 0;
            for (const auto& [parent, rects] : siblings)
                for (size_t i = 0; i < rects.size(); ++i)
                    for (size_t j = i + 1; j < rects.size(); ++j, ++checked)
                        EXPECT_EQ(Overlap(rects[i], rects[j]), 0) << rects[i].path << " and " << rects[j].path;
            EXPECT_GT(checked, 0u) << "the screen shows controls side by side";
        });
}

// Sizes the game was laid out for before it took every shape, and the shapes themselves.
INSTANTIATE_TEST_SUITE_P(
    ScreenMatrix, LayoutOverlap,
    ::testing::ValuesIn(screen_cases::InEveryLanguage(
        {{750, 1334}, {540, 1170}, {1080, 2340}, {1170, 2532}, {1080, 2400}, {1536, 2048}, {1920, 1080}})),
    screen_cases::WindowName);

// No control of any screen lies outside the window, at any of the shapes people hold.
class LayoutInWindow : public ::testing::TestWithParam<Window> {};

TEST_P(LayoutInWindow, EveryControlOfAScreenLiesInsideTheWindow) {
    screen_cases::ForEachScreenIn(
        GetParam(), [](TestGame& game, const ScreenCase& c, const std::string&, screen_cases::WindowSize size) {
            for (const Rect& r : ControlsOf(game.Dump(), screen_cases::ScreenName(c))) {
                // A pixel of rounding at an edge is no miss.
                const bool inside = r.left >= -1 && r.top >= -1 && r.left + r.width <= size.width + 1 &&
                                    r.top + r.height <= size.height + 1;
                EXPECT_TRUE(inside) << r.path << " at [" << r.left << ", " << r.top << ", " << r.width << ", "
                                    << r.height << "]";
            }
        });
}

// A screen's dim (its "Mask") darkens the whole window behind its panel, also beside a centred
// column on a wide window.
TEST_P(LayoutInWindow, EveryScreensDimCoversTheWholeWindow) {
    screen_cases::ForEachScreenIn(
        GetParam(), [](TestGame& game, const ScreenCase& c, const std::string&, screen_cases::WindowSize) {
            engine::Node* screen = UIManager::Instance()->OpenScreen(screen_cases::ScreenName(c));
            ASSERT_NE(screen, nullptr);
            const engine::Vec2 canvas = game.app().scene().canvasSize();
            for (engine::Node* dim : {screen->FindChild("Mask"), screen->Find("BG/Mask")}) {
                if (!dim || !dim->activeInHierarchy()) continue;
                const engine::Affine world = dim->WorldMatrix();
                const engine::Vec2 half = dim->size() * 0.5f;
                const engine::Vec2 low = world.Apply({-half.x, -half.y}), high = world.Apply({half.x, half.y});
                EXPECT_LE(std::min(low.x, high.x), -canvas.x / 2 + 1) << dim->PathFrom(screen);
                EXPECT_GE(std::max(low.x, high.x), canvas.x / 2 - 1) << dim->PathFrom(screen);
                EXPECT_LE(std::min(low.y, high.y), -canvas.y / 2 + 1) << dim->PathFrom(screen);
                EXPECT_GE(std::max(low.y, high.y), canvas.y / 2 - 1) << dim->PathFrom(screen);
            }
        });
}

INSTANTIATE_TEST_SUITE_P(ScreenMatrix, LayoutInWindow,
                         ::testing::ValuesIn(screen_cases::InEveryLanguage({std::begin(screen_cases::kShapes),
                                                                            std::end(screen_cases::kShapes)})),
                         screen_cases::WindowName);

}  // namespace
