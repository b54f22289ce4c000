// A round played through the whole game: the first drop, moves, lines, drops, the end of
// the round, and the taps that select and refuse.
#include <gtest/gtest.h>

#include "balls/BallManager.h"
#include "board/GameDefine.h"
#include "board/GameLevel.h"
#include "board/GridManager.h"
#include "board/Round.h"
#include "flow/KeptTaps.h"
#include "flow/round_support.h"
#include "persist/GameSave.h"
#include "ui/UIManager.h"

using namespace round_support;

TEST(RoundStart, EachModeDropsItsFirstPreviewAndShowsTheNext) {
    struct Case {
        const char* button;
        int size;
        int dropped;
    };
    for (const Case& c : {Case{"Arder9x9Btn", 9, 3}, Case{"Classic9x9Btn", 9, 2}, Case{"Classic7x7Btn", 7, 2}}) {
        SCOPED_TRACE(c.button);
        TestGame game;
        StartMode(game, c.button);
        auto dump = game.Dump();
        EXPECT_EQ(dump["board"]["size"], c.size);
        EXPECT_EQ(BallsOnBoard(), c.dropped);
        EXPECT_EQ(dump["preview"].size(), static_cast<size_t>(c.dropped));
        EXPECT_EQ(dump["level"], 1);
        EXPECT_EQ(dump["score"], 0);
        EXPECT_TRUE(RoundInvariantsHold());
    }
}

class RoundPlay : public ::testing::Test {
protected:
    void SetUp() override { StartMode(game, "Classic9x9Btn"); }
    // Selects the ball at `from`, taps `to`, and waits for the player's next turn.
    void Move(int fx, int fy, int tx, int ty) {
        TapCell(game, fx, fy);
        TapCell(game, tx, ty);
        EXPECT_TRUE(WaitFor(game, "State_GameMoveBall")) << "the round is in " << State(game);
        EXPECT_TRUE(RoundInvariantsHold());
    }
    TestGame game;
};

TEST_F(RoundPlay, ALineOfFiveGoesScoresAndTheSameTurnGoesOnWithoutADrop) {
    SetBoard(R"(R R R R . . . . .
                . . . . . . . . .
                . . . . R . . . .
                . . . . . . . . B)");
    Move(4, 2, 4, 0);
    EXPECT_EQ(game.Dump()["board"]["colour"][0], nlohmann::json::array({-1, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(BallsOnBoard(), 1);
    EXPECT_EQ(Round::Instance().State().score, 12);
    EXPECT_EQ(game.Dump()["level_balls"], 5);
}

TEST_F(RoundPlay, AMoveWithoutALineDropsThePreviewOntoFreeCells) {
    SetBoard(R"(R . . . . . . . .
                . . . . . . . . B)");
    SetPreview({1, 2});
    Move(0, 0, 3, 3);
    EXPECT_EQ(BallsOnBoard(), 4);
    EXPECT_EQ(game.Dump()["board"]["colour"][3][3], 3);
    EXPECT_EQ(game.Dump()["preview"].size(), 2u);
}

TEST_F(RoundPlay, TheSelectionFollowsTheLastBallTappedAndASecondTapDropsIt) {
    SetBoard(R"(R B . . . . . . .)");
    Ball* red = GridManager::Instance()->BallByGrid().Get(GridManager::Instance()->GetGridArray(0, 0));
    Ball* blue = GridManager::Instance()->BallByGrid().Get(GridManager::Instance()->GetGridArray(1, 0));
    auto ringShows = [](Ball* ball) {
        const engine::Node* ring = ball->node()->FindChild(Ball::kSelectionRing);
        return ring && ring->activeInHierarchy();
    };
    TapCell(game, 0, 0);
    TapCell(game, 1, 0);
    EXPECT_EQ(GridManager::Instance()->selection().ball(), blue);
    EXPECT_TRUE(blue->IsPulsing());
    EXPECT_FALSE(red->IsPulsing());
    EXPECT_TRUE(ringShows(blue));
    EXPECT_FALSE(ringShows(red));
    EXPECT_EQ(game.Dump()["selected"], nlohmann::json::array({1, 0}));
    // The ring keeps its size while the ball inside it breathes.
    game.Advance(Ball::kPulseHalfPeriod * 0.5);
    const engine::Node* ring = blue->node()->FindChild(Ball::kSelectionRing);
    EXPECT_LT(blue->node()->localScale().x, 1.0f);
    EXPECT_NEAR(ring->localScale().x * blue->node()->localScale().x, 1.0f, 1e-4f);
    TapCell(game, 1, 0);
    EXPECT_EQ(GridManager::Instance()->selection().ball(), nullptr);
    EXPECT_FALSE(blue->IsPulsing());
    EXPECT_FALSE(ringShows(blue));
    EXPECT_TRUE(game.Dump()["selected"].is_null());
    // An empty cell tapped with nothing selected changes nothing.
    TapCell(game, 5, 5);
    EXPECT_EQ(State(game), "State_GameMoveBall");
    EXPECT_EQ(BallsOnBoard(), 2);
}

TEST_F(RoundPlay, AWalledOffCellIsRefusedWithAHintAndTheSelectionDropped) {
    SetBoard(R"(R . . . . . . . .
                . . . . . . B . .
                . . . . . B . B .
                . . . . . . B . .)");
    TapCell(game, 0, 0);
    TapCell(game, 6, 2);
    EXPECT_EQ(game.TextAt("UI_Game/BG/TipsText"), "不能移动到这个位置");
    EXPECT_EQ(GridManager::Instance()->selection().ball(), nullptr);
    EXPECT_EQ(State(game), "State_GameMoveBall");
    EXPECT_EQ(game.Dump()["board"]["colour"][0][0], 3);
}

TEST_F(RoundPlay, TapsDuringAWalkArePlayedOnceTheBoardIsFree) {
    SetBoard(R"(R . . . . . . . .
                . . . . . . . . B)");
    SetPreview({2});
    TapCell(game, 0, 0);
    TapCell(game, 8, 0);
    TapCell(game, 8, 1);  // the blue ball and its cell, while the red one is still walking
    TapCell(game, 4, 4);
    EXPECT_EQ(game.Dump()["board"]["colour"][1][8], 1) << "nothing moves the walking ball's way";
    game.Advance(4);  // both walks and their drops
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
    EXPECT_EQ(game.Dump()["board"]["colour"][0][8], 3);
    EXPECT_EQ(game.Dump()["board"]["colour"][4][4], 1);
    EXPECT_EQ(game.Dump()["board"]["colour"][1][8], -1);
    EXPECT_TRUE(RoundInvariantsHold());
}

// The turn is held up by hand here: whatever keeps the board busy, a kept tap waits no longer
// than its moment, and never plays under a screen that opened over the board meanwhile.
TEST_F(RoundPlay, AKeptTapIsDroppedWhenItIsOldOrTheBoardIsCovered) {
    SetBoard(R"(. . . . . . . . .
                . . . . . . . . B)");
    BallManager& balls = *BallManager::Instance();
    KeptTaps* kept = nullptr;
    auto keepATap = [&] {
        balls.isClick = false;
        TapCell(game, 8, 1);
        kept = GridManager::Instance()->node()->GetComponent<KeptTaps>();
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->Count(), 1u);
    };
    keepATap();
    game.Advance(KeptTaps::kKeepSeconds + 0.1);
    balls.isClick = true;
    game.Frames(1);
    EXPECT_EQ(kept->Count(), 0u);
    EXPECT_EQ(GridManager::Instance()->selection().ball(), nullptr) << "an old tap picks nothing up";

    keepATap();
    UIManager::Instance()->GetUI("UI_Help", true);
    game.Frames(1);
    balls.isClick = true;
    game.Frames(1);
    EXPECT_EQ(kept->Count(), 0u);
    EXPECT_EQ(GridManager::Instance()->selection().ball(), nullptr) << "nothing is picked up under the help";
}

// Classic 9×9 at level 1 drops two balls and ends the round below two free cells.
TEST(RoundEnd, TooFewFreeCellsAfterAMoveEndTheRoundAfterTheHint) {
    struct Case {
        std::vector<std::pair<int, int>> free;
        const char* why;
    };
    const Case cases[] = {
        {{{8, 8}}, "one free cell after the move: no drop"},
        {{{8, 8}, {0, 0}}, "two free cells: the drop fills the board, and the check after it ends the round"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TestGame round;
        StartMode(round, "Classic9x9Btn");
        SetBoard(LinelessBoard(9, c.free));
        TapCell(round, 7, 8);
        TapCell(round, 8, 8);
        ASSERT_TRUE(WaitFor(round, "State_GameRemoveBall", 3));
        round.Advance(1);
        EXPECT_TRUE(round.IsActive("UI_Game/BG/NowhereImage"));
        EXPECT_NE(State(round), "State_GameOver");
        EXPECT_TRUE(WaitFor(round, "State_GameOver", 3));
        EXPECT_TRUE(round.IsOpen("UI_GameOver"));
        EXPECT_EQ(BallsOnBoard(), c.free.size() == 1 ? 80 : 81);
    }
}

TEST_F(RoundPlay, RestartFromTheGameOverScreenStartsAFreshRoundAtLevelOne) {
    SetBoard(LinelessBoard(9, {{8, 8}}));
    Round::Instance().SetLevel(3);
    TapCell(game, 7, 8);
    TapCell(game, 8, 8);
    ASSERT_TRUE(WaitFor(game, "State_GameOver", 6));
    game.Tap("UI_GameOver/BG/RestartBtn");
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
    EXPECT_EQ(game.Dump()["level"], 1);
    EXPECT_EQ(game.Dump()["relive"], 0);
    EXPECT_EQ(GameDefine::obstacleTypeCount, 4);
    EXPECT_EQ(BallsOnBoard(), 2);
    EXPECT_TRUE(RoundInvariantsHold());
}
