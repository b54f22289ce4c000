// What special balls do at each drop: discolour turns and may line up in its new colour,
// frost and cobweb spread to a plain neighbour, split copies itself into a free neighbour;
// and undo keeps the live counts true to the balls in play.
#include <gtest/gtest.h>

#include <string>

#include "engine/Random.h"
#include "engine/Widgets.h"
#include "flow/special_support.h"

using namespace special_support;

namespace {

Ball* BallAt(int x, int y) {
    GridManager& board = *GridManager::Instance();
    return board.BallByGrid().Get(board.GetGridArray(x, y));
}

// A move that clears nothing, so the preview drops: the blue ball in the corner steps right.
void MoveAndDrop(TestGame& game) {
    TapCell(game, 8, 8);
    TapCell(game, 7, 8);
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
}

TEST(SpecialDrop, ADiscolouredBallTakesAnotherColourAndItsPictureFollows) {
    TestGame game;
    StartSpecial(game);
    SetSpecialBoard(
        "R~\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n"
        ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . B\n");
    Ball* turning = BallAt(0, 0);
    MoveAndDrop(game);
    game.Advance(1);  // the picture turns a moment after the colour
    ASSERT_EQ(BallAt(0, 0), turning);
    EXPECT_NE(turning->BallType, 3) << "discolour never keeps the old colour";
    EXPECT_EQ(turning->image()->sprite(), Ball::SpritePath(0, turning->BallType));
    EXPECT_EQ(turning->SpecialBallType, SpecialBallType::Discolor);
}

TEST(SpecialDrop, ADiscolouredBallThatLinesUpInItsNewColourGoesWithTheDrop) {
    // Whatever colour it turns to, four balls of each colour wait beside it in a row, a
    // column or a diagonal: a line of five in the new colour, taken in the drop's check.
    TestGame game;
    StartSpecial(game);
    SetSpecialBoard(
        "R~ Y  Y  Y  Y  .  .  .  .\n"
        "B  B  .  .  .  .  .  .  .\n"
        "B  .  G  .  .  .  .  .  .\n"
        "B  .  .  G  .  .  .  .  .\n"
        "B  .  .  .  G  .  .  .  .\n"
        ".  .  .  .  .  G  .  .  .\n"
        ".  .  .  .  .  .  .  .  .\n"
        ".  .  .  .  .  .  .  .  .\n"
        ".  .  .  .  .  .  .  .  B\n");
    GameDefine::obstacleTypeCount = 4;  // the ball can only turn yellow, blue or green
    MoveAndDrop(game);
    EXPECT_EQ(BallAt(0, 0), nullptr) << "the turned ball lined up and went\n" << SpecialPicture();
    EXPECT_EQ(SpecialBall::Instance().LiveCount(SpecialBallType::Discolor), 0);
    EXPECT_TRUE(LiveCountsMatchTheBalls());
    EXPECT_TRUE(RoundInvariantsHold());
}

TEST(SpecialDrop, FrostAndCobwebSpreadToOnePlainNeighbourAndSplitCopiesIntoAFreeOne) {
    struct Case {
        const char* mark;
        SpecialBallType spread;
    };
    TestGame game;
    StartSpecial(game);
    for (const Case& c : {Case{"i", SpecialBallType::Frost_1}, Case{"w", SpecialBallType::Cobweb_1}}) {
        SCOPED_TRACE(c.mark);
        SetSpecialBoard(
            ". G  Y!\n"
            ". R" +
            std::string(c.mark) + " .\n");
        BallAt(1, 1)->MoveCallBack();  // the drop update of the spreading ball
        EXPECT_EQ(BallAt(1, 0)->SpecialBallType, c.spread) << "the only plain neighbour takes the mark";
        EXPECT_EQ(BallAt(2, 0)->SpecialBallType, SpecialBallType::Lightning) << "a special neighbour keeps its kind";
        EXPECT_TRUE(LiveCountsMatchTheBalls()) << "a spread mark is not a live ball";
    }
    SetSpecialBoard("Rs .  G\nG  G  G\n");
    BallAt(0, 0)->MoveCallBack();
    ASSERT_NE(BallAt(1, 0), nullptr) << "the only free neighbour takes the copy";
    EXPECT_EQ(BallAt(1, 0)->BallType, 3) << "the copy has the split ball's colour";
    EXPECT_EQ(BallAt(1, 0)->SpecialBallType, SpecialBallType::Normal);
    EXPECT_TRUE(RoundInvariantsHold());
    // A ball that has not dropped yet does nothing.
    SetSpecialBoard("Ri G\n");
    BallAt(0, 0)->onBoard = false;
    BallAt(0, 0)->MoveCallBack();
    EXPECT_EQ(BallAt(1, 0)->SpecialBallType, SpecialBallType::Normal);
}

TEST(SpecialDrop, UndoKeepsTheLiveCountsTrueToTheBallsInPlay) {
    TestGame game;
    StartSpecial(game);
    GameSave::Instance().SetGold(100);
    SetSpecialBoard(
        "R . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n"
        ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . B\n");
    MoveAndDrop(game);
    // The preview drawn after the drop holds a special ball.
    BallManager::Instance()->randomBallList[0]->SetSpecialBallType(SpecialBallType::Colours);
    SpecialBall::Instance().SetLiveCount(SpecialBallType::Colours,
                                         SpecialBall::Instance().LiveCount(SpecialBallType::Colours) + 1);
    ASSERT_TRUE(LiveCountsMatchTheBalls());
    game.Tap("UI_Game/BG/Prop/RepealProp");
    for (int frame = 0; frame < 600 && BallManager::Instance()->IsAnimating(); ++frame) game.Frames(1);
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
    EXPECT_TRUE(LiveCountsMatchTheBalls());
}

}  // namespace
