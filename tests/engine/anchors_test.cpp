// Anchored nodes: where a prefab's node lands in its parent at each window shape, how a new
// window size moves it again (keeping what the game did to it meanwhile), the safe area, the
// wide anchors of a turned window, and what the layout tells the node's components.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/Anchors.h"
#include "engine/Resources.h"
#include "engine/scene_fixture.h"

namespace {

using engine::Edges;
using engine::Node;
using engine::Resources;
using engine::Vec2;
using scene_test::SceneTest;

// The rectangle of a node in its parent, as left, bottom, right and top edges.
struct Rect {
    float left, bottom, right, top;
};

Rect RectOf(const Node& node) {
    const auto at = node.localPosition();
    const auto scale = node.localScale();
    const float halfWidth = node.size().x * scale.x / 2, halfHeight = node.size().y * scale.y / 2;
    return {at.x - halfWidth, at.y - halfHeight, at.x + halfWidth, at.y + halfHeight};
}

void ExpectRect(const Node& node, Rect expected) {
    const Rect got = RectOf(node);
    EXPECT_NEAR(got.left, expected.left, 0.01f) << "left";
    EXPECT_NEAR(got.bottom, expected.bottom, 0.01f) << "bottom";
    EXPECT_NEAR(got.right, expected.right, 0.01f) << "right";
    EXPECT_NEAR(got.top, expected.top, 0.01f) << "top";
}

class AnchorsTest : public SceneTest {
protected:
    Node* Build(const std::string& entry) { return Resources::Instantiate(nlohmann::json::parse(entry), root()); }
};

struct PlacementCase {
    const char* name;
    const char* entry;
    Vec2 canvas;
    Edges safe;
    Rect expected;  // in the canvas, origin at its centre
};

// One entry at several canvases. 750 x 1334 has its edges at x = ±375, y = ±667; 750 x 1624 at
// y = ±812; 1778 x 1000 at x = ±889, y = ±500.
const PlacementCase kPlacements[] = {
    {"hung at the top keeps its distance from the top edge",
     R"({"anchor": "top", "pos": [20, -60], "size": [100, 40]})",
     {750, 1624},
     {},
     {-30, 732, 70, 772}},
    {"hung at the bottom right",
     R"({"anchor": "bottom-right", "pos": [-74, 99], "size": [92, 92]})",
     {750, 1334},
     {},
     {255, -614, 347, -522}},
    {"hung at the centre stays centred",
     R"({"anchor": "center", "pos": [0, -60], "size": [200, 100]})",
     {1778, 1000},
     {},
     {-100, -110, 100, -10}},
    {"stretched keeps its margins",
     R"({"anchor": "fill", "size": [1, 1],
       "margins": {"left": 10, "right": 20, "top": 310, "bottom": 230}})",
     {750, 1334},
     {},
     {-365, -437, 355, 357}},
    {"stretched across, hung at the top",
     R"({"anchor": "top-row", "pos": [0, -50], "size": [0, 100]})",
     {1778, 1000},
     {},
     {-889, 400, 889, 500}},
    {"contain keeps the largest square of a tall space",
     R"({"anchor": "fill", "size": [729, 729], "keepAspect": "contain",
       "margins": {"left": 10, "right": 10, "top": 310, "bottom": 230}})",
     {750, 1000},
     {},
     {-230, -270, 230, 190}},
    {"contain keeps the largest square of a wide space",
     R"({"anchor": "fill", "size": [729, 729], "keepAspect": "contain",
       "margins": {"left": 10, "right": 10}})",
     {750, 1334},
     {},
     {-365, -365, 365, 365}},
    {"cover keeps the shape around the whole window",
     R"({"anchor": "fill", "size": [750, 1334], "keepAspect": "cover"})",
     {1500, 1000},
     {},
     {-750, -1334, 750, 1334}},
    {"hung nodes keep inside the safe area",
     R"({"anchor": "top-left", "pos": [60, -60], "size": [80, 80]})",
     {750, 1624},
     {10, 34, 0, 47},
     {-345, 665, -265, 745}},
    {"stretched nodes keep inside the safe area",
     R"({"anchor": "fill", "size": [1, 1]})",
     {750, 1624},
     {0, 34, 0, 47},
     {-375, -778, 375, 765}},
    {"a backdrop bleeds into the whole window",
     R"({"anchor": "fill", "size": [1, 1], "bleed": true})",
     {750, 1624},
     {0, 34, 0, 47},
     {-375, -812, 375, 812}},
};

TEST_F(AnchorsTest, EachAnchoringLandsWhereItSays) {
    for (const PlacementCase& c : kPlacements) {
        SCOPED_TRACE(c.name);
        scene().SetSafeArea(c.safe);
        scene().SetCanvasSize(c.canvas);
        Node* node = Build(c.entry);
        ASSERT_NE(node, nullptr);
        ExpectRect(*node, c.expected);
        Node::Destroy(node);
        scene().CollectGarbage();
    }
}

TEST_F(AnchorsTest, ARoomierLayoutThanTheWindowIsDrawnScaledDownAndStillCoversIt) {
    scene().SetCanvasSize({750, 1000});
    Node* screen = Build(R"({"anchor": "fill", "size": [750, 1334], "minSize": [750, 1334],
        "children": [{"name": "Bar", "anchor": "top", "pos": [0, -50], "size": [700, 100]}]})");
    ASSERT_NE(screen, nullptr);
    EXPECT_NEAR(screen->localScale().x, 1000.0f / 1334, 1e-5f);
    EXPECT_NEAR(screen->size().x, 750 * 1334.0f / 1000, 0.01f);
    EXPECT_NEAR(screen->size().y, 1334, 0.01f);
    ExpectRect(*screen->Find("Bar"), {-350, 567, 350, 667});  // in the screen's own 1334 units

    scene().SetCanvasSize({750, 1624});  // room enough: drawn at full size again
    EXPECT_EQ(screen->localScale().x, 1);
    EXPECT_EQ(screen->size(), (Vec2{750, 1624}));
    ExpectRect(*screen->Find("Bar"), {-350, 712, 350, 812});
}

TEST_F(AnchorsTest, ANewWindowSizeMovesNodesAsFarAsTheirAnchorsAndKeepsTheGamesMoves) {
    scene().SetCanvasSize({750, 1334});
    Node* screen = Build(R"({"anchor": "fill", "size": [750, 1334], "children": [
        {"name": "Row", "anchor": "bottom", "pos": [0, 99], "size": [110, 110]},
        {"name": "Free", "pos": [10, 20], "size": [50, 50]}]})");
    ASSERT_NE(screen, nullptr);
    Node* row = screen->Find("Row");
    row->SetLocalPosition({-150, row->localPosition().y, 0});  // the game spaces the row out

    scene().SetCanvasSize({750, 1667});
    EXPECT_NEAR(row->localPosition().x, -150, 0.01f);
    EXPECT_NEAR(row->localPosition().y, -833.5f + 99, 0.01f);                     // still 99 above the bottom edge
    EXPECT_EQ(screen->Find("Free")->localPosition(), (engine::Vec3{10, 20, 0}));  // no anchors: left alone
}

TEST_F(AnchorsTest, AWideWindowLaysOutTheWideAnchorsAndTurningBackTheTallOnes) {
    scene().SetCanvasSize({750, 1334});
    Node* column = Build(R"({"anchor": "fill", "size": [750, 1334],
        "wide": {"anchor": "left-column", "pos": [399, 0], "size": [750, 0]}})");
    ASSERT_NE(column, nullptr);
    ExpectRect(*column, {-375, -667, 375, 667});

    scene().SetCanvasSize({1778, 1000});
    ExpectRect(*column, {-865, -500, -115, 500});  // 24 from the left edge, 750 wide, full height

    scene().SetCanvasSize({750, 1624});
    ExpectRect(*column, {-375, -812, 375, 812});
}

TEST_F(AnchorsTest, NodesMovedUnderAnotherParentTakeTheirPlaceInIt) {
    scene().SetCanvasSize({750, 1334});
    Node* small = Build(R"({"name": "Small", "size": [300, 300]})");
    Node* badge = Resources::Instantiate(
        nlohmann::json::parse(R"({"anchor": "top-right", "pos": [-20, -20], "size": [40, 40]})"), root());
    ASSERT_NE(badge, nullptr);
    badge->SetParent(small);
    EXPECT_NEAR(badge->localPosition().x, 130, 0.01f);
    EXPECT_NEAR(badge->localPosition().y, 130, 0.01f);
}

// Notes each time the layout moved or resized its node.
class LayoutWitness : public engine::Behaviour {
public:
    void OnLayoutChanged() override { ++changes; }
    int changes = 0;
};

TEST_F(AnchorsTest, ComponentsHearOfTheirNodesNewRectangleOnlyWhenItChanged) {
    scene().SetCanvasSize({750, 1334});
    Node* board = Build(R"({"anchor": "fill", "size": [729, 729], "keepAspect": "contain",
        "margins": {"left": 10, "right": 10, "top": 310, "bottom": 230}})");
    ASSERT_NE(board, nullptr);
    auto* witness = board->AddComponent<LayoutWitness>();
    scene().SetCanvasSize({750, 1624});  // taller, but the board is as wide as before
    EXPECT_EQ(witness->changes, 0);
    scene().SetCanvasSize({750, 1000});
    EXPECT_EQ(witness->changes, 1);
    EXPECT_NEAR(board->size().x, 460, 0.01f);
}

TEST_F(AnchorsTest, AnUnknownAnchorIsLoggedAndHangsAtTheCentre) {
    scene().SetCanvasSize({750, 1334});
    Node* node = Build(R"({"name": "Odd", "anchor": "upper-ish", "pos": [5, 6], "size": [10, 10]})");
    ASSERT_NE(node, nullptr);
    EXPECT_NE(engine::Log::Recent().find("node Odd has the unknown anchor \"upper-ish\""), std::string::npos);
    EXPECT_EQ(node->localPosition(), (engine::Vec3{5, 6, 0}));
}

}  // namespace
