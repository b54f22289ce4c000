// What keeps the windowed loop awake: in the lobby nothing once its start-up motions end, a
// dialog's motion while it plays, a countdown once a second while one shows; in a round
// nothing while it waits for a move, and the pulse of a selected ball.
#include <gtest/gtest.h>

#include "app/GameControl.h"
#include "engine/Scene.h"
#include "support/TestGame.h"

namespace {
class IdleWakeUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.AcceptAgreementAndLogIn();
        game.Advance(4);  // the health notice hides 2.5 s after the age check
    }
    double SecondsToNextFrame() { return game.app().scene().NextWakeUp().SecondsFromNow(); }
    TestGame game;
};
}  // namespace

TEST_F(IdleWakeUpTest, TheSettledLobbyWaitsForInput) {
    EXPECT_TRUE(game.app().scene().NextWakeUp().IsNever()) << SecondsToNextFrame();
}

TEST_F(IdleWakeUpTest, ADialogKeepsTheFramesComingWhileItScalesIn) {
    game.Tap("UI_Lobby/BG/SettingBtn");
    ASSERT_TRUE(game.IsOpen("UI_Setting"));
    EXPECT_EQ(SecondsToNextFrame(), 0);
    game.Advance(1);
    EXPECT_TRUE(game.app().scene().NextWakeUp().IsNever()) << SecondsToNextFrame();
}

TEST_F(IdleWakeUpTest, TheFreeGoldCountdownWakesOnceASecond) {
    game.Tap("UI_Lobby/BG/FreeGoldBtn");
    game.Host("watchVideoComplete");
    game.Frames(1);
    game.Tap("UI_Reward/BG/btn_close");
    game.Advance(1.25);
    ASSERT_TRUE(game.IsActive("UI_Lobby/BG/ShopBtn/text_shareCD"));
    const double seconds = SecondsToNextFrame();
    EXPECT_GT(seconds, 0.5);
    EXPECT_LE(seconds, 1.0);
}

TEST_F(IdleWakeUpTest, ARoundWaitingForAMoveSleepsAndASelectedBallPulses) {
    game.Tap("UI_Lobby/BG/Classic9x9Btn");
    game.Advance(10);  // the free-gold button's opening shake lasts 8.7 s
    EXPECT_TRUE(game.app().scene().NextWakeUp().IsNever()) << SecondsToNextFrame();

    // The first ball on the board, by the dump's colours (rows from the top).
    const auto board = game.Dump()["board"]["colour"];
    int ballX = -1, ballY = -1;
    for (int y = 0; y < static_cast<int>(board.size()) && ballX < 0; ++y)
        for (int x = 0; x < static_cast<int>(board[y].size()); ++x)
            if (board[y][x].get<int>() >= 0) {
                ballX = x;
                ballY = y;
                break;
            }
    ASSERT_GE(ballX, 0) << "a new round has balls";
    std::string error;
    ASSERT_TRUE(GameControl::TapCell(game.app().scene(), ballX, ballY, error)) << error;
    game.Advance(2);
    EXPECT_EQ(SecondsToNextFrame(), 0) << "the selected ball pulses";
}
