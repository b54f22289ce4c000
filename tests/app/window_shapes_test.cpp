// At each shape people hold a phone or a tablet in, and in a landscape window, the lobby and a
// round fill the window: their first control starts in the top 15 % of it and their last ends
// in the bottom 15 %, and none lies outside it. A window resized or turned in the middle of a
// round keeps every control inside.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameControl.h"
#include "balls/Ball.h"
#include "board/Grid.h"
#include "board/GridManager.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "support/ScreenCases.h"
#include "support/TestGame.h"
#include "ui/UIManager.h"

namespace {

using Shape = screen_cases::WindowSize;
using screen_cases::kShapes;

// The extent of a screen's visible controls (texts that say something, and the buttons a tap
// reaches), in window pixels, and the first control found outside the window.
struct Extent {
    long top = 1L << 30, bottom = -(1L << 30);
    int controls = 0;
    std::string outside;
};

Extent ExtentOf(const nlohmann::json& dump, const std::string& screen, const Shape& window) {
    Extent extent;
    const std::string prefix = screen + "/";
    for (const auto& [path, r] : dump["rects"].items()) {
        if (path.rfind(prefix, 0) != 0) continue;
        if (dump["texts"].contains(path) && dump["texts"][path] == "" &&
            std::find(dump["buttons"].begin(), dump["buttons"].end(), path) == dump["buttons"].end())
            continue;
        const long left = r[0], top = r[1], right = left + r[2].get<long>(), bottom = top + r[3].get<long>();
        ++extent.controls;
        extent.top = std::min(extent.top, top);
        extent.bottom = std::max(extent.bottom, bottom);
        // A pixel of rounding at an edge is no miss.
        if (extent.outside.empty() && (left < -1 || top < -1 || right > window.width + 1 || bottom > window.height + 1))
            extent.outside = path + " at [" + std::to_string(left) + ", " + std::to_string(top) + ", " +
                             std::to_string(right) + ", " + std::to_string(bottom) + "]";
    }
    return extent;
}

void ExpectFills(TestGame& game, const std::string& screen, const Shape& window) {
    const Extent extent = ExtentOf(game.Dump(), screen, window);
    ASSERT_GT(extent.controls, 0) << screen << " shows no control";
    EXPECT_LE(extent.top, window.height * 15 / 100) << "the first control of " << screen << " starts at " << extent.top;
    EXPECT_GE(extent.bottom, window.height * 85 / 100)
        << "the last control of " << screen << " ends at " << extent.bottom;
    EXPECT_EQ(extent.outside, "") << "a control of " << screen << " lies outside the window";
}

std::string NameOf(const Shape& shape) { return std::to_string(shape.width) + "x" + std::to_string(shape.height); }

class WindowShapes : public ::testing::TestWithParam<Shape> {};

// A Classic 9×9 round in play, after a first start; the name of its screen.
std::string StartRound(TestGame& game) {
    game.AcceptAgreementAndLogIn();
    game.Tap("UI_Lobby/BG/Classic9x9Btn");
    game.Advance(1.5);
    return UIManager::Instance()->GameScreenName();
}

TEST_P(WindowShapes, TheLobbyFillsTheWindow) {
    TestGame game(TestGame::Setup::Window(GetParam().width, GetParam().height));
    game.AcceptAgreementAndLogIn();
    game.Advance(3);  // the health notice has gone
    ExpectFills(game, "UI_Lobby", GetParam());
}

TEST_P(WindowShapes, ARoundFillsTheWindow) {
    TestGame game(TestGame::Setup::Window(GetParam().width, GetParam().height));
    const std::string round = StartRound(game);
    ASSERT_TRUE(game.IsOpen(round));
    ExpectFills(game, round, GetParam());
}

TEST_P(WindowShapes, ARoundResizedToEachOtherShapeKeepsEveryControlInside) {
    TestGame game(TestGame::Setup::Window(GetParam().width, GetParam().height));
    const std::string round = StartRound(game);
    for (const Shape& next : kShapes) {
        SCOPED_TRACE("resized to " + NameOf(next));
        game.Resize(next.width, next.height);
        game.Frames(1);
        ExpectFills(game, round, next);
    }
}

// The balls at rest stand on their cells, at the cells' size, after the window turned to
// this shape from the one before; a ball still flying from the preview lands on its cell.
TEST_P(WindowShapes, TheBallsFollowTheirCellsWhenTheWindowChanges) {
    const bool wide = GetParam().width > GetParam().height;
    const Shape& before = wide ? kShapes[0] : kShapes[4];  // turned from the other way round
    TestGame game(TestGame::Setup::Window(before.width, before.height));
    StartRound(game);
    for (bool midFlight : {false, true}) {
        SCOPED_TRACE(midFlight ? "while a ball walks or the drop flies" : "at rest");
        if (midFlight) {
            // A ball walks to a free cell; the window changes while it walks or the drop flies.
            const nlohmann::json rows = game.Dump()["board"]["colour"];
            int ballX = -1, ballY = -1, freeX = -1, freeY = -1;
            for (int y = 0; y < static_cast<int>(rows.size()); ++y)
                for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
                    const bool taken = rows[y][x].get<int>() >= 0;
                    if (taken && ballX < 0) ballX = x, ballY = y;
                    if (!taken && freeX < 0) freeX = x, freeY = y;
                }
            ASSERT_GE(ballX, 0);
            ASSERT_GE(freeX, 0);
            std::string error;
            ASSERT_TRUE(GameControl::TapCell(game.app().scene(), ballX, ballY, error)) << error;
            ASSERT_TRUE(GameControl::TapCell(game.app().scene(), freeX, freeY, error)) << error;
            game.Advance(0.3);
        }
        game.Resize(GetParam().width, GetParam().height);
        game.Advance(1.5);
        GridManager* board = GridManager::Instance();
        ASSERT_NE(board, nullptr);
        int balls = 0;
        for (const auto& [cell, ball] : board->BallByGrid()) {
            if (!ball) continue;
            ++balls;
            const engine::Vec3 at = ball->node()->WorldPosition(), want = cell->node()->WorldPosition();
            EXPECT_NEAR(at.x, want.x, 0.5f) << "a ball off its cell";
            EXPECT_NEAR(at.y, want.y, 0.5f) << "a ball off its cell";
            EXPECT_EQ(ball->node()->size(), cell->node()->size());
        }
        EXPECT_GT(balls, 0);
        game.Resize(before.width, before.height);
        game.Advance(1.5);
    }
}

// The board and the HUD come from two prefabs laid out to the same numbers: the preview balls
// sit in the HUD's preview frame, and the board's frame clears every control of the HUD.
TEST_P(WindowShapes, ThePreviewSitsInItsFrameAndTheBoardClearsTheHud) {
    TestGame game(TestGame::Setup::Window(GetParam().width, GetParam().height));
    const std::string round = StartRound(game);
    engine::Node* hud = UIManager::Instance()->OpenScreen(round);
    engine::Node* layer = game.app().scene().root()->FindChild("GameBoard");
    ASSERT_TRUE(hud && layer);
    engine::Node* frame = hud->Find("BG/spr_newBallBg");
    engine::Node* strip = layer->Find("Balls/BallGrid");
    engine::Node* boardFrame = layer->Find("BoardFrame");
    ASSERT_TRUE(frame && strip && boardFrame);
    EXPECT_NEAR(strip->WorldPosition().x, frame->WorldPosition().x, 0.5f);
    EXPECT_NEAR(strip->WorldPosition().y, frame->WorldPosition().y, 0.5f);

    // The board's frame in window pixels, against the HUD's controls.
    const auto rect = [&](engine::Node& node) {
        const engine::Affine world = node.WorldMatrix();
        const engine::Vec2 half = node.size() * 0.5f;
        const engine::Vec2 a = world.Apply({-half.x, -half.y}), b = world.Apply({half.x, half.y});
        return std::array<float, 4>{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    };
    const auto board = rect(*boardFrame);
    hud->VisitActive([&](engine::Node& node) {
        if (!node.GetComponent<engine::Clickable>() && !node.GetComponent<engine::Text>()) return;
        const auto control = rect(node);
        const bool clear =
            control[2] <= board[0] || control[0] >= board[2] || control[3] <= board[1] || control[1] >= board[3];
        EXPECT_TRUE(clear) << node.PathFrom(hud) << " lies over the board";
    });
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapes, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) { return NameOf(info.param); });

}  // namespace
