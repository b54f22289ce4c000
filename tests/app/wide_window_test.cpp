// A desktop window wider than a phone shows the lobby as a column in the middle and the round
// beside a board as tall as the window; their texts stay readable, to the smallest.
#include <gtest/gtest.h>

#include <string>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Widgets.h"
#include "engine/backend/sdl/CanvasView.h"
#include "support/TestGame.h"

namespace {

// The smallest text of a screen, in window pixels, and where it is.
struct Smallest {
    float pixels = 1e9f;
    std::string path;
};

Smallest SmallestText(TestGame& game, const std::string& screen) {
    engine::Scene& scene = game.app().scene();
    const auto view = engine::sdl::CanvasView::Fit(scene.canvasSize(), engine::Screen::width, engine::Screen::height);
    Smallest smallest;
    engine::Node* root = scene.root()->Find("Canvas/" + screen);
    if (!root) return smallest;
    root->VisitActive([&](engine::Node& node) {
        auto* text = node.GetComponent<engine::Text>();
        if (!text || text->text().empty()) return;
        const float scale = node.WorldMatrix().Scale().y;
        const float pixels = static_cast<float>(text->fontSize) * scale * view.scale;
        if (pixels < smallest.pixels) smallest = {pixels, node.PathFrom(root)};
    });
    return smallest;
}

TEST(WideWindow, TheSmallestTextsOfTheLobbyAndTheRoundStayReadable) {
    constexpr float kReadablePixels = 12;
    TestGame game(TestGame::Setup::Window(1200, 800));
    game.AcceptAgreementAndLogIn();
    game.Advance(3);
    const Smallest lobby = SmallestText(game, "UI_Lobby");
    EXPECT_GE(lobby.pixels, kReadablePixels) << lobby.path;
    game.Tap("UI_Lobby/BG/Classic9x9Btn");
    game.Advance(3);
    ASSERT_TRUE(game.IsOpen("UI_Game"));
    const Smallest round = SmallestText(game, "UI_Game");
    EXPECT_GE(round.pixels, kReadablePixels) << round.path;
}

}  // namespace
