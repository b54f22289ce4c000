// What special balls do when a line takes them, played through the whole game: each case
// is a board before the move and the board once the round waits for the player again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/special_support.h"

using namespace special_support;

namespace {

// The move that completes the line in every picture below: the red ball at the bottom
// middle walks to the top row's fifth cell.
constexpr int kFromX = 4, kFromY = 8, kToX = 4, kToY = 0;

struct EffectCase {
    const char* what;
    std::string before;
    std::string after;
};

void PlayTheLine(TestGame& game) {
    TapCell(game, kFromX, kFromY);
    TapCell(game, kToX, kToY);
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
}

TEST(SpecialEffects, ALineWithASpecialBallSetsItsEffectOff) {
    const std::vector<EffectCase> cases = {
        {"a wildcard completes a line of another colour",
         "R  R* R  R  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  B\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         "G  .  .  .  R  .  .  .  .\n",
         ". . . . . . . . .\n"
         ". . . . . . . . B\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         "G . . . . . . . .\n"},
        {"a row bomb clears its row and another bomb there goes without going off",
         "R  R- R  R  .  .  B  B| .\n"
         ".  .  .  .  .  .  .  Y  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         "G  .  .  .  R  .  .  .  .\n",
         ". . . . . . . . .\n"
         ". . . . . . . Y .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         "G . . . . . . . .\n"},
        {"a column bomb clears its column",
         "R| R  R  R  .  .  .  .  .\n"
         "B  .  .  .  .  .  .  .  .\n"
         "Y  B  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         "G  .  .  .  R  .  .  .  .\n",
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". B . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"},
        {"a block bomb in the corner clears what its block has of the board",
         "R# R  R  R  .  .  .  .  .\n"
         "B  Y  G  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         "G  .  .  .  R  .  .  .  .\n",
         ". . . . . . . . .\n"
         ". . G . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         "G . . . . . . . .\n"},
        {"a lightning takes the whole snake of its colour touching the line",
         "R  R! R  R  .  .  .  .  .\n"
         ".  R  .  .  .  .  .  .  B\n"
         ".  R  R  R  .  .  .  .  .\n"
         ".  .  .  R  .  .  .  .  .\n"
         ".  .  .  R  R  Y  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         "G  .  .  .  R  .  .  .  .\n",
         ". . . . . . . . .\n"
         ". . . . . . . . B\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . Y . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         "G . . . . . . . .\n"},
        {"a destroy ball takes every ball of its colour and every wildcard",
         "R  Rx R  R  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  B\n"
         ".  .  R  .  .  .  .  G* .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  R  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         "G  .  .  .  R  .  .  .  R\n",
         ". . . . . . . . .\n"
         ". . . . . . . . B\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         "G . . . . . . . .\n"},
        {"an armoured ball stays, armour spent",
         "R  Ra R  R  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  B\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         "G  .  .  .  R  .  .  .  .\n",
         ".  RA .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  B\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         "G  .  .  .  .  .  .  .  .\n"},
        {"a spent armour stays once more, plain",
         "R  RA R  R  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  B\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         "G  .  .  .  R  .  .  .  .\n",
         ". R . . . . . . .\n"
         ". . . . . . . . B\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         "G . . . . . . . .\n"},
        {"a devil with no other plain ball dropped curses itself",
         "R  Rd R  R  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  R  .  .  .  .\n",
         ".  RD .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"},
    };
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame game;
        StartSpecial(game);
        SetSpecialBoard(c.before);
        for (Ball* ball : BallManager::Instance()->UseBallList) ball->onBoard = false;  // none has dropped
        PlayTheLine(game);
        EXPECT_EQ(Compact(SpecialPicture()), Compact(c.after));
        EXPECT_TRUE(LiveCountsMatchTheBalls());
        EXPECT_TRUE(RoundInvariantsHold());
    }
}

TEST(SpecialEffects, ADevilCursesAnotherPlainBallAndStaysPlainItself) {
    TestGame game;
    StartSpecial(game);
    SetSpecialBoard("R  Rd R  R  .  .  .  .  B\n"
                    ".  .  .  .  .  .  .  .  .\n"
                    ".  .  .  .  .  .  .  .  .\n"
                    ".  .  .  .  .  .  .  .  .\n"
                    ".  .  .  .  .  .  .  .  .\n"
                    ".  .  .  .  .  .  .  .  .\n"
                    ".  .  .  .  .  .  .  .  .\n"
                    ".  .  .  .  .  .  .  .  .\n"
                    ".  .  .  .  R  .  .  .  .\n");
    PlayTheLine(game);
    EXPECT_EQ(Compact(SpecialPicture()), Compact(".  R  .  .  .  .  .  .  BD\n"
                                                 ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n"
                                                 ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n"
                                                 ". . . . . . . . .\n. . . . . . . . .\n"));
    const Ball* cursed = GridManager::Instance()->BallByGrid().Get(GridManager::Instance()->GetGridArray(8, 0));
    ASSERT_NE(cursed, nullptr);
    EXPECT_NE(cursed->EffObj.get(), nullptr) << "the devil's mark flew onto the cursed ball";
}

TEST(SpecialEffects, ArmourScoresOnlyTheBallsThatGoAndTheThirdLineTakesIt) {
    TestGame game;
    StartSpecial(game);
    GridManager& board = *GridManager::Instance();
    board.GetScore(4, false);
    const int fourBalls = board.score;
    SetSpecialBoard("R  Ra R  R  .  .  .  .  .\n"
                    ".  .  .  .  .  .  .  .  B\n"
                    ".  .  .  .  .  .  .  .  .\n"
                    ".  .  .  .  .  .  .  .  .\n"
                    ".  .  .  .  .  .  .  .  .\n"
                    ".  .  .  .  .  .  .  .  .\n"
                    ".  .  .  .  .  .  .  .  .\n"
                    ".  .  .  .  .  .  .  .  .\n"
                    "G  .  .  .  R  .  .  .  .\n");
    PlayTheLine(game);
    EXPECT_EQ(game.Dump()["score"].get<int>(), fourBalls);
}

TEST(SpecialEffects, BallsLeavingTheBoardPayGoldFreezeDropsAndDoubleTheScore) {
    struct Case {
        const char* mark;
        int gold, freeze;
        bool doubled;
    };
    const std::vector<Case> cases = {
        {"$", 2, 0, false}, {"f", 0, 2, false}, {"+", 0, 0, true}, {"", 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("mark ") + c.mark);
        TestGame game;
        StartSpecial(game);
        GridManager& board = *GridManager::Instance();
        board.GetScore(5, false);
        const int fiveBalls = board.score;
        const int gold = game.Dump()["gold"].get<int>();
        SetSpecialBoard("R  R" + std::string(c.mark) + " R  R  .  .  .  .  .\n"
                        ".  .  .  .  .  .  .  .  B\n"
                        ".  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n"
                        ".  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n"
                        "G  .  .  .  R  .  .  .  .\n");
        PlayTheLine(game);
        EXPECT_EQ(game.Dump()["gold"].get<int>(), gold + c.gold);
        EXPECT_EQ(game.Dump()["freeze"].get<int>(), c.freeze);
        EXPECT_EQ(game.Dump()["score"].get<int>(), c.doubled ? 2 * fiveBalls : fiveBalls);
        EXPECT_TRUE(LiveCountsMatchTheBalls());
    }
}

TEST(SpecialEffects, AScoreBallCaughtByABombStillDoublesTheRemoval) {
    TestGame game;
    StartSpecial(game);
    GridManager& board = *GridManager::Instance();
    board.GetScore(6, false);
    const int sixBalls = board.score;
    SetSpecialBoard("R  R- R  R  .  .  .  Y+ .\n"
                    ".  .  .  .  .  .  .  .  B\n"
                    ".  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n"
                    ".  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n"
                    "G  .  .  .  R  .  .  .  .\n");
    PlayTheLine(game);
    EXPECT_EQ(game.Dump()["score"].get<int>(), 2 * sixBalls);
}

TEST(SpecialEffects, ADestroyRemovalWaitsLongerBeforeTheBallsGo) {
    TestGame game;
    StartSpecial(game);
    SetSpecialBoard("R  Rx R  R  .  .  .  .  .\n"
                    ".  .  .  .  .  .  .  .  B\n"
                    ".  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n"
                    ".  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n"
                    "G  .  .  .  R  .  .  .  .\n");
    TapCell(game, kFromX, kFromY);
    TapCell(game, kToX, kToY);
    // The walk of eight steps takes 0.8 s; a plain line would be gone 0.2 s later.
    ASSERT_TRUE(WaitFor(game, "State_GameRemoveBall"));
    game.Advance(0.35);
    EXPECT_NE(GridManager::Instance()->BallByGrid().Get(GridManager::Instance()->GetGridArray(0, 0)), nullptr);
    game.Advance(0.3);
    EXPECT_EQ(GridManager::Instance()->BallByGrid().Get(GridManager::Instance()->GetGridArray(0, 0)), nullptr);
}

TEST(SpecialEffects, AJumpBallReachesACellNoPathLeadsTo) {
    TestGame game;
    StartSpecial(game);
    SetSpecialBoard(".  B  .  .  .  .  .  .  .\n"
                    "B  .  .  .  .  .  .  .  .\n"
                    ".  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n"
                    ".  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n"
                    ".  .  .  .  Yj .  .  .  .\n");
    TapCell(game, 4, 8);
    TapCell(game, 0, 0);
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
    const Ball* jumped = GridManager::Instance()->BallByGrid().Get(GridManager::Instance()->GetGridArray(0, 0));
    ASSERT_NE(jumped, nullptr);
    EXPECT_EQ(jumped->SpecialBallType, SpecialBallType::Jump);
}

TEST(SpecialEffects, TheHammerOnABombEndsItsLifeWithoutClearingAnything) {
    TestGame game;
    StartSpecial(game);
    SetSpecialBoard("R- R  R  .  .  .  .  .  .\n");
    GridManager& board = *GridManager::Instance();
    board.PropDestroySpecialBall(board.GetGridArray(0, 0));
    board.RemoveOneBall(board.GetGridArray(0, 0));
    EXPECT_EQ(Compact(SpecialPicture()).substr(0, 17), ". R R . . . . . .");
    EXPECT_EQ(SpecialBall::Instance().LiveCount(SpecialBallType::Bomb), 0);
}

TEST(SpecialEffects, OutsideTheSpecialModeKindsDoNothing) {
    TestGame game;
    StartMode(game, "Classic9x9Btn");
    SetBoard("R R R R . . . B .\n"
             ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n"
             ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n"
             "G . . . R . . . .\n");
    GridManager& board = *GridManager::Instance();
    board.BallByGrid().Get(board.GetGridArray(1, 0))->LoadGameSetBombBallType(SpecialBallType::Bomb, 0);
    PlayTheLine(game);
    EXPECT_NE(board.BallByGrid().Get(board.GetGridArray(7, 0)), nullptr) << "no bomb outside the special mode";
}

}  // namespace
