// A round drawn with the SDL backend into memory and read back pixel by pixel: what the
// player sees of the preview strip and the board.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "app/GameApp.h"
#include "balls/Ball.h"
#include "balls/BallManager.h"
#include "board/GameDefine.h"
#include "board/GridManager.h"
#include "board/Round.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/backend/sdl/CanvasView.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "flow/round_support.h"
#include "props/PropManager.h"
#include "support/TestGame.h"

namespace {

TestGame::Setup Offscreen() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    TestGame::Setup setup = TestGame::Setup::Window(750, 1334);
    setup.offscreen = true;
    return setup;
}

uint32_t CentrePixel(engine::sdl::SdlPlatform& platform, const engine::Node& node) {
    const engine::sdl::CanvasView view =
        engine::sdl::CanvasView::Fit(platform.CanvasSize(), platform.PixelWidth(), platform.PixelHeight());
    const engine::Vec3 centre = node.WorldPosition();
    const engine::Vec2 pixel = view.ToPixel({centre.x, centre.y});
    return platform.ReadPixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
}

Ball* SomeBoardBall() {
    auto* balls = BallManager::Instance();
    auto* board = GridManager::Instance();
    if (!balls || !board) return nullptr;
    for (Ball* ball : balls->UseBallList)
        if (ball && board->GetGridByBall(ball)) return ball;
    return nullptr;
}

// The preview shows each colour exactly as it will land: nothing of the screen above the
// board may tint the waiting balls.
TEST(RoundRender, APreviewBallLooksLikeTheSameBallOnTheBoard) {
    TestGame game(Offscreen());
    game.AcceptAgreementAndLogIn();
    {
        game.Tap("UI_Lobby/BG/Classic9x9Btn");
        game.Advance(1.5);
        auto* balls = BallManager::Instance();
        ASSERT_NE(balls, nullptr);
        ASSERT_FALSE(balls->randomBallList.empty());
        Ball* waiting = balls->randomBallList.front();
        Ball* landed = SomeBoardBall();
        ASSERT_NE(landed, nullptr);
        landed->SetBallColorType(waiting->BallType);

        auto* platform = dynamic_cast<engine::sdl::SdlPlatform*>(game.app().platform());
        ASSERT_NE(platform, nullptr);
        platform->Present(game.app().scene());
        const uint32_t previewPixel = CentrePixel(*platform, *waiting->node());
        const uint32_t boardPixel = CentrePixel(*platform, *landed->node());
        EXPECT_EQ(previewPixel >> 8, boardPixel >> 8)
            << std::hex << "preview " << previewPixel << ", board " << boardPixel;

        // The frozen strip, left in the temporary folder to look at.
        Round::Instance().SetFreezeSteps(3);
        platform->Present(game.app().scene());
        platform->Screenshot((std::filesystem::temp_directory_path() / "lineup_round_frozen.png").string());
        Round::Instance().SetFreezeSteps(0);
    }
}

// The armed palette's ring lies behind the bar's buttons: the swap button's count badge
// beside it looks the same whether the palette is armed or not.
TEST(RoundRender, TheArmedPalettesRingLeavesTheNextBadgeUncovered) {
    TestGame game(Offscreen());
    game.AcceptAgreementAndLogIn();
    game.Tap("UI_Lobby/BG/Classic9x9Btn");
    game.Advance(1.5);
    auto* props = PropManager::Instance();
    ASSERT_NE(props, nullptr);
    props->AddedTemporary(2, 1);
    auto* platform = dynamic_cast<engine::sdl::SdlPlatform*>(game.app().platform());
    ASSERT_NE(platform, nullptr);
    const engine::Node* badge = game.app().scene().root()->Find("Canvas/UI_Game/BG/Prop/ChangeProp/Badge");
    ASSERT_NE(badge, nullptr);
    // The badge's edge nearest the palette button.
    const engine::Vec3 centre = badge->WorldPosition();
    engine::Node probe("probe");
    probe.SetLocalPosition({centre.x + badge->size().x * 0.35f, centre.y, 0});

    platform->Present(game.app().scene());
    const uint32_t resting = CentrePixel(*platform, probe);
    game.Tap("UI_Game/BG/Prop/PalletProp");
    game.Frames(1);
    platform->Present(game.app().scene());
    const uint32_t armed = CentrePixel(*platform, probe);
    EXPECT_EQ(resting >> 8, armed >> 8) << std::hex << "resting " << resting << ", armed " << armed;
}

// The ball being recoloured stays in sight while its new colour is chosen, wherever it lies on
// the board and at a phone's, a tablet's and a desktop's shape: the chooser's panel stands
// clear of it and its dim leaves it as bright as it was.
TEST(RoundRender, TheBallBeingRecolouredStaysInSightOverTheChoosersDim) {
    struct Cell {
        int x, y;
    };
    const Cell cells[] = {{4, 4}, {4, 3}, {4, 5}, {0, 0}, {8, 8}, {4, 0}, {4, 8}, {0, 4}, {8, 4}};
    for (const auto& [width, height] : {std::pair{750, 1334}, std::pair{1536, 2048}, std::pair{1920, 1080}}) {
        TestGame::Setup setup = Offscreen();
        setup.width = width;
        setup.height = height;
        TestGame game(setup);
        round_support::StartMode(game, "Classic9x9Btn");
        auto* platform = dynamic_cast<engine::sdl::SdlPlatform*>(game.app().platform());
        ASSERT_NE(platform, nullptr);
        for (const Cell& cell : cells) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + ", the ball on " +
                         std::to_string(cell.x) + ", " + std::to_string(cell.y));
            round_support::SetBoard(". . . . . . . . .");  // an empty board, then the one ball
            Grid* on = GridManager::Instance()->GetGridArray(cell.x, cell.y);
            Ball* ball = on ? BallManager::Instance()->CreateOneBall() : nullptr;
            ASSERT_TRUE(ball && round_support::PutOnBoard(ball, on, 3));
            game.Frames(1);
            platform->Present(game.app().scene());
            const uint32_t before = CentrePixel(*platform, *ball->node());

            PropManager::Instance()->SetTempPropCount({0, 0, 1});
            game.Tap("UI_Game/BG/Prop/PalletProp");
            round_support::TapCell(game, cell.x, cell.y);
            ASSERT_TRUE(game.IsOpen("UI_PalettePanel"));
            game.Advance(0.5);  // the panel has scaled in
            platform->Present(game.app().scene());
            const uint32_t shown = CentrePixel(*platform, *ball->node());
            EXPECT_EQ(before >> 8, shown >> 8) << std::hex << "before " << before << ", under the chooser " << shown;
            game.Tap("UI_PalettePanel/BG/CloseBtn");
            game.Tap("UI_Game/BG/Prop/PalletProp");  // disarmed
            game.Advance(0.5);
        }
    }
}

}  // namespace
