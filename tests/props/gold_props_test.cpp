// The hammer and the move-anywhere prop, played through the whole game: each is armed by its
// button, carried out by taps on cells, and paid with 5 gold only when it acts.
#include <gtest/gtest.h>

#include "board/Round.h"
#include "props/prop_support.h"

using namespace prop_support;

namespace {
bool HammerShown(TestGame& game) { return game.IsActive("UI_Game/obj_hammerAnimation"); }
}  // namespace

TEST_F(PropRound, TheHammerAimsAtTheFirstTapAndStrikesAtTheSecondForFiveGold) {
    SetBoard(R"(R B . . . . . . .
                . . . . . . . . G)");
    SetGold(5);
    TapProp("BallProp");
    EXPECT_EQ(PropText(), "点击消除任意一个球(消耗5个金币)");
    EXPECT_TRUE(Bar().isBallProp);

    TapCell(game, 0, 0);
    EXPECT_TRUE(HammerShown(game));
    TapCell(game, 1, 0);  // the aim moves on; nothing is struck yet
    EXPECT_EQ(BallsOnBoard(), 3);
    EXPECT_EQ(Gold(), 5);

    TapCell(game, 1, 0);
    EXPECT_EQ(BallAt(1, 0), nullptr);
    EXPECT_EQ(ColourAt(game, 0, 0), 3);
    EXPECT_EQ(Gold(), 0);
    EXPECT_FALSE(Bar().isBallProp);
    EXPECT_FALSE(HammerShown(game));
    // No line check, no drop, no change of step: the player simply goes on.
    EXPECT_EQ(State(game), "State_GameMoveBall");
    game.Advance(1.2);
    EXPECT_EQ(BallsOnBoard(), 2);
    EXPECT_EQ(PropText(), "") << "the hint goes a second after it showed";
    EXPECT_TRUE(RoundInvariantsHold());
}

TEST_F(PropRound, ASecondTapOnTheHammerButtonDisarmsItWithoutCharge) {
    SetBoard(R"(R B . . . . . . .)");
    TapProp("BallProp");
    TapCell(game, 0, 0);  // aimed
    TapProp("BallProp");
    EXPECT_FALSE(Bar().isBallProp);
    EXPECT_FALSE(HammerShown(game)) << "no aim is left over for the next arming";
    TapCell(game, 0, 0);  // now an ordinary tap: it selects
    EXPECT_EQ(GridManager::Instance()->selection().ball(), BallAt(0, 0));
    EXPECT_EQ(BallsOnBoard(), 2);
    EXPECT_EQ(Gold(), 20);

    // Armed again, the first tap on the same ball only aims.
    TapProp("BallProp");
    TapCell(game, 0, 0);
    EXPECT_NE(BallAt(0, 0), nullptr);
    EXPECT_EQ(Gold(), 20);
}

TEST_F(PropRound, TheHammerOnTheLastBallBringsANewDrop) {
    SetBoard(R"(. . . . R . . . .)");
    TapProp("BallProp");
    TapCell(game, 4, 0);
    TapCell(game, 4, 0);
    Settle();
    EXPECT_EQ(BallsOnBoard(), 2) << "Classic 9x9 drops two balls onto the empty board";
    EXPECT_EQ(Gold(), 15);
}

TEST_F(PropRound, MoveAnywhereReachesAWalledOffCellForFiveGoldAndNoDropFollows) {
    SetBoard(R"(R . . . . . . . .
                . . . . . . B . .
                . . . . . B . B .
                . . . . . . B . .)");
    TapProp("MoveProp");
    EXPECT_EQ(PropText(), "点击移动道具(消耗5个金币)");
    TapCell(game, 4, 4);  // an empty cell with nothing selected: nothing
    EXPECT_EQ(Gold(), 20);
    TapCell(game, 0, 0);
    EXPECT_EQ(Gold(), 20) << "selecting costs nothing";
    TapCell(game, 6, 2);
    EXPECT_EQ(Gold(), 15);
    Settle();
    EXPECT_EQ(ColourAt(game, 6, 2), 3);
    EXPECT_EQ(BallAt(0, 0), nullptr);
    EXPECT_EQ(BallsOnBoard(), 5);
    EXPECT_FALSE(Bar().isMoveBallProp);
}

TEST_F(PropRound, MoveAnywhereThatCompletesALineRemovesIt) {
    SetBoard(R"(R R R R . . . . .
                . . . . . . . . .
                . . . . . . . . .
                . . . . . . . . .
                . . . . . . . . R
                . . . . . . . . B)");
    TapProp("MoveProp");
    TapCell(game, 8, 4);
    TapCell(game, 4, 0);
    Settle();
    EXPECT_EQ(BallsOnBoard(), 1);
    EXPECT_EQ(Round::Instance().State().score, 12);
    EXPECT_EQ(Gold(), 15);
}
