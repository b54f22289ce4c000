// Two ways a round goes on past its usual course: a level gained in play, and a lost round
// revived for a video.
#include <gtest/gtest.h>

#include "board/GameLevel.h"
#include "board/Round.h"
#include "flow/round_support.h"
#include "persist/GameSave.h"
#include "ui/ScoreFloat.h"
#include "ui/UI_Game.h"

using namespace round_support;

namespace {
class RoundGoesOn : public ::testing::Test {
protected:
    void SetUp() override { StartMode(game, "Classic9x9Btn"); }
    TestGame game;
};
}  // namespace

TEST_F(RoundGoesOn, TheFourteenthBallGainsALevelShowsTheScreenAndSkipsTheNextDrop) {
    // Nine balls already removed at level 1; a line of five brings the count to fourteen.
    Round::Instance().SetLevelBalls(9);
    SetBoard(
        "R R R R . . . . .\n"
        ". . . . . . . . .\n"
        ". . . . . . . . .\n"
        ". . . . . . . . R\n"
        ". . . . . . . . .\n"
        ". . . . . . . . .\n"
        ". . . . . . . . .\n"
        ". . . . . . . . .\n"
        "B G . . . . . . .\n");
    TapCell(game, 8, 3);
    TapCell(game, 4, 0);
    ASSERT_TRUE(WaitFor(game, "State_GameUpgrade", 4));
    EXPECT_TRUE(game.IsOpen("UI_Upgrade"));
    EXPECT_EQ(game.Dump()["level"], 2);
    EXPECT_EQ(GameDefine::obstacleTypeCount, 5);
    EXPECT_EQ(game.Dump()["preview"].size(), 3u);  // the preview grows with the level at once
    // The line that gained the level is seen popping and scoring before the panel covers it.
    EXPECT_FALSE(game.IsActive("UI_Upgrade/BG"));
    game.Advance(ScoreFloat::kSeconds + UI_Game::kCountSeconds + 0.05);
    EXPECT_TRUE(game.IsActive("UI_Upgrade/BG"));
    EXPECT_EQ(game.Dump()["score_shown"], game.Dump()["score"]);
    const int ballsBefore = BallsOnBoard();
    game.Tap("UI_Upgrade/BG/ContinueBtn");
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall", 4));
    EXPECT_EQ(BallsOnBoard(), ballsBefore);  // the level gain counts as one frozen drop
    EXPECT_TRUE(RoundInvariantsHold());
}

TEST_F(RoundGoesOn, ALostRoundRevivedForAVideoGoesOnWithItsScoreAndLevel) {
    Round::Instance().SetScore(120);
    Round::Instance().SetLevel(2);
    SetBoard(LinelessBoard(9, {{8, 8}}));
    TapCell(game, 7, 8);
    TapCell(game, 8, 8);
    ASSERT_TRUE(WaitFor(game, "State_GameOver", 6));
    ASSERT_TRUE(game.IsActive("UI_GameOver/BG/ReliveBtn"));
    game.Tap("UI_GameOver/BG/ReliveBtn");
    game.Host("watchVideoComplete");
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall", 6));
    const auto dump = game.Dump();
    EXPECT_EQ(dump["score"], 120);
    EXPECT_EQ(dump["level"], 2);
    EXPECT_GT(81 - BallsOnBoard(), GameDefine::gameOverGridCount);  // room to play on
    EXPECT_TRUE(RoundInvariantsHold());

    // The revival is spent: the next loss offers none.
    SetBoard(LinelessBoard(9, {{8, 8}}));
    TapCell(game, 7, 8);
    TapCell(game, 8, 8);
    ASSERT_TRUE(WaitFor(game, "State_GameOver", 6));
    EXPECT_FALSE(game.IsActive("UI_GameOver/BG/ReliveBtn"));
}
