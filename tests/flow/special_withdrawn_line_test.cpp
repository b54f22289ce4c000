// A line whose balls all stay on the board (armour and devils keep theirs back) still ends its
// step: the round moves on, whatever made the line, a quit in the middle saves the whole turn,
// and a step that keeps back so many balls that its points would fall below zero scores
// nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flow/special_support.h"

using namespace special_support;

namespace {

const char* const kEmptyRows =
    ".  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n"
    ".  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n";

// The move of the bottom middle ball to the top row's fifth cell.
void MoveUp(TestGame& game) {
    TapCell(game, 4, 8);
    TapCell(game, 4, 0);
}

// The move prop lifts the same ball over the board, for gold.
void MoveUpByProp(TestGame& game) {
    GameSave::Instance().SetGold(20);
    game.Tap("UI_Game/BG/Prop/MoveProp");
    MoveUp(game);
}

struct WithdrawnCase {
    const char* what;
    std::string before;
    std::function<void(TestGame&)> play;
    std::string after;
};

// Each line is made of balls that all stay; the green ball is the only plain one dropped.
std::vector<WithdrawnCase> Cases() {
    return {
        {"a move completes a line of armoured balls",
         std::string("Ra Ra Ra Ra .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n") + kEmptyRows +
             "G  .  .  .  Ra .  .  .  .\n",
         MoveUp,
         std::string("RA RA RA RA RA .  .  .  .\n.  .  .  .  .  .  .  .  .\n") + kEmptyRows +
             "G  .  .  .  .  .  .  .  .\n"},
        {"a devil completes a line of spent armour",
         std::string("RA RA RA RA .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n") + kEmptyRows +
             "G  .  .  .  Rd .  .  .  .\n",
         MoveUp,
         std::string("R  R  R  R  R  .  .  .  .\n.  .  .  .  .  .  .  .  .\n") + kEmptyRows +
             "GD .  .  .  .  .  .  .  .\n"},
        {"the move prop completes a line of armoured balls",
         std::string("Ra Ra Ra Ra .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n") + kEmptyRows +
             "G  .  .  .  Ra .  .  .  .\n",
         MoveUpByProp,
         std::string("RA RA RA RA RA .  .  .  .\n.  .  .  .  .  .  .  .  .\n") + kEmptyRows +
             "G  .  .  .  .  .  .  .  .\n"},
    };
}

// A plain move that makes no line: the preview drops and the player has the board again.
void PlaysOn(TestGame& game) {
    const int balls = BallsOnBoard();
    const int preview = static_cast<int>(BallManager::Instance()->randomBallList.size());
    TapCell(game, 0, 8);
    TapCell(game, 1, 8);
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall", 3)) << "the round is in " << State(game);
    EXPECT_EQ(BallsOnBoard(), balls + preview) << "the next drop landed";
}

TEST(WithdrawnLine, EndsTheTurnWhateverMadeTheLineAndAQuitMidTurnSavesThatEnd) {
    for (const WithdrawnCase& c : Cases())
        for (const bool quit : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (quit ? ", quit mid-turn" : ""));
            TestGame game;
            StartSpecial(game);
            SetSpecialBoard(c.before);
            c.play(game);
            if (quit) {
                // The quit lets the turn settle before it saves: the continued round is its end.
                game.Restart();
                game.ReportLogin();
                StartSpecial(game, true, false);
            } else if (!WaitFor(game, "State_GameMoveBall", 3)) {
                ADD_FAILURE() << "the round is stuck in " << State(game);
                continue;
            }
            EXPECT_EQ(Compact(SpecialPicture()), Compact(c.after));
            EXPECT_EQ(game.Dump()["score"], 0);
            EXPECT_TRUE(LiveCountsMatchTheBalls());
            EXPECT_TRUE(RoundInvariantsHold());
            PlaysOn(game);
        }
}

// The board is full but for four cells, each of which completes a row of four armoured red
// balls; the blue ball's step frees the fourth. Three armoured red balls drop, so three of the
// rows are complete, and every ball of them stays.
TEST(WithdrawnLine, TheDropsLinesOfStayingBallsEndTheStepToo) {
    TestGame game;
    StartSpecial(game);
    SetSpecialBoard(
        "Ra Ra Ra Ra .  B  G  W  Y\n"
        "G  W  Y  B  G  W  Y  B  G\n"
        "Ra Ra Ra Ra .  B  G  W  Y\n"
        "G  W  Y  B  G  W  Y  B  G\n"
        "Ra Ra Ra Ra .  B  G  W  Y\n"
        "G  W  Y  B  G  W  Y  B  G\n"
        "Ra Ra Ra Ra B  .  G  W  Y\n"
        "G  W  Y  B  G  W  Y  B  G\n"
        "Y  B  G  W  Y  B  G  W  Y\n");
    for (Ball* waiting : BallManager::Instance()->randomBallList) {
        waiting->SetBallColorType(BoardPicture::ColourOf('R'));
        waiting->SetSpecialBallType(SpecialBallType::Armour);
        SpecialBall::Instance().SetLiveCount(SpecialBallType::Armour,
                                             SpecialBall::Instance().LiveCount(SpecialBallType::Armour) + 1);
    }
    ASSERT_EQ(BallManager::Instance()->randomBallList.size(), 3U);
    TapCell(game, 4, 6);
    TapCell(game, 5, 6);
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall", 3)) << "the round is stuck in " << State(game);
    EXPECT_EQ(BallsOnBoard(), 80);
    int spent = 0;
    for (const auto& [cell, ball] : GridManager::Instance()->BallByGrid())
        spent += ball && ball->SpecialBallType == SpecialBallType::Armour_1;
    EXPECT_EQ(spent, 15) << "the three rows the drop completed stay, their armour spent\n" << SpecialPicture();
    EXPECT_TRUE(LiveCountsMatchTheBalls());
    EXPECT_TRUE(RoundInvariantsHold());
}

// A step's points fall fast with every ball fewer than a line's five that goes: with two or
// fewer they would come out below zero, and the step scores nothing instead; three score.
TEST(WithdrawnLine, AStepWhosePointsWouldFallBelowZeroScoresNothing) {
    struct ScoreCase {
        const char* topRow;  // the line's first four balls; the moving red one completes it
        int ballsTaken;
        bool scores;
    };
    const std::vector<ScoreCase> cases = {
        {"Ra Ra Ra Ra", 1, false}, {"Ra Ra Ra R ", 2, false}, {"Ra Ra R  R ", 3, true}, {"Ra R  R  R ", 4, true}};
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(c.topRow);
        TestGame game;
        StartSpecial(game);
        GridManager& board = *GridManager::Instance();
        board.GetScore(c.ballsTaken, false);
        const int points = board.score;
        ASSERT_EQ(points > 0, c.scores);
        SetSpecialBoard(std::string(c.topRow) + " .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n" + kEmptyRows +
                        "G  .  .  .  R  .  .  .  .\n");
        MoveUp(game);
        ASSERT_TRUE(WaitFor(game, "State_GameMoveBall", 3)) << "the round is stuck in " << State(game);
        EXPECT_EQ(BallsOnBoard(), 6 - c.ballsTaken);
        EXPECT_EQ(game.Dump()["score"], c.scores ? points : 0);
        EXPECT_TRUE(LiveCountsMatchTheBalls());
    }
}

}  // namespace
