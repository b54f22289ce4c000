// What special balls do when a line takes them, played through the whole game: each case
// is a board before the move and the board once the round waits for the player again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "flow/special_support.h"

using namespace special_support;

namespace {

// The move that completes the line in every picture below: the red ball at the bottom
// middle walks to the top row's fifth cell.
constexpr int kFromX = 4, kFromY = 8, kToX = 4, kToY = 0;

// One row of the effect table: `before` is a picture with kind marks that SetSpecialBoard can
// read, `after` is what SpecialPicture must give once the turn is over. Both are plain text, so a
// new case needs only a new entry and no new code, provided its line is completed by the ball at
// column 4, row 8 moving to column 4, row 0.
struct EffectCase {
    // Shown through SCOPED_TRACE when a check fails; the cases share the same check lines, so
    // without it a failure would not say which board it came from.
    const char* what;
    std::string before;
    // Covers the whole board, not just the line, so a ball that goes without cause fails the case
    // as surely as one that wrongly stays. Cell widths may differ from `before`, because the
    // comparison evens out the spacing.
    std::string after;
};

// Picks the ball up with the first tap and names its target with the second, then lets the game
// run until the player may move again. By then the removal and its effects are over, so callers
// can read board, score and gold at once. The board must have a ball at column 4, row 8, a free
// way up to column 4, row 0, and four balls in columns 0 to 3 of the top row that match it.
void PlayTheLine(TestGame& game) {
    TapCell(game, kFromX, kFromY);
    TapCell(game, kToX, kToY);
    // A failed ASSERT leaves only this helper, not the test that called it: a round that never
    // comes back is reported here, and the caller's own checks still run after it.
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
}

// Plays each case in a game of its own and compares the complete board, then the bookkeeping. The
// expected boards hold no newly dropped balls, since a move that completes a line brings no drop;
// an extra ball in the result therefore means that the turn was not taken as a line.
TEST(SpecialEffects, ALineWithASpecialBallSetsItsEffectOff) {
    // The first character of a cell is the colour, the second the kind, and a kind that changes
    // gets another mark: Ra becomes RA, then plain R. The balls next to an effect's reach matter
    // as much as those inside it. In the lightning case the snake runs from (1,0) down to (1,2),
    // along to (3,2), down to (3,4) and ends at (4,4); the yellow ball at (5,4) touches it and
    // must stay. In the block case (0,1) and (1,1) go, while (2,1) is two columns from the bomb
    // and stays.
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
        {"a bomb takes a lightning ball in its row without setting the lightning off",
         "R  R- R  R  .  .  B! .  .\n"
         ".  .  .  .  .  .  B  .  .\n"
         ".  .  .  .  .  .  B  B  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         "G  .  .  .  R  .  .  .  .\n",
         ". . . . . . . . .\n"
         ". . . . . . B . .\n"
         ". . . . . . B B .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         "G . . . . . . . .\n"},
        {"a frost ball a bomb takes frosts what stays of its block, a live jump ball included",
         "R  R- R  R  .  .  .  Bi .\n"
         ".  .  .  .  .  .  Y  Gj W\n"
         ".  .  .  .  .  .  .  .  O\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         "G  .  .  .  R  .  .  .  .\n",
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  YI GI WI\n"
         ".  .  .  .  .  .  .  .  O\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         "G  .  .  .  .  .  .  .  .\n"},
        {"a cobweb ball in a line frees the webbed balls of its block",
         "R  Rw R  R  .  .  .  .  .\n"
         "YW BW .  GW .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         "G  .  .  .  R  .  .  .  .\n",
         ".  .  .  .  .  .  .  .  .\n"
         "Y  B  .  GW .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         ".  .  .  .  .  .  .  .  .\n"
         "G  .  .  .  .  .  .  .  .\n"},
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
        // Has to come after SetSpecialBoard, which makes these balls, and before the move. The
        // devil looks for its victim among plain balls that have dropped; with the flag cleared it
        // finds none and the mark falls on itself, RD in the last case. The next test leaves the
        // flag alone and gets the other outcome.
        for (Ball* ball : BallManager::Instance()->UseBallList) ball->onBoard = false;  // none has dropped
        PlayTheLine(game);
        // Compact runs on both sides because SpecialPicture pads cells to three characters, while
        // the written boards use one space or two; only the cells themselves are compared.
        EXPECT_EQ(Compact(SpecialPicture()), Compact(c.after));
        // SetSpecialBoard sets the live counts by hand, one for each marked ball of a counted
        // kind. If a removal takes such a ball, or changes its kind, without correcting the count,
        // the picture still looks right and only this check fails.
        EXPECT_TRUE(LiveCountsMatchTheBalls());
        EXPECT_TRUE(RoundInvariantsHold());
    }
}

// The blue ball at (8,0) is the one plain ball that outlives the line, so there is no doubt where
// the mark must land. The devil ball itself is held back from the removal: it is still at (1,0)
// afterwards, but as plain R.
TEST(SpecialEffects, ADevilCursesAnotherPlainBallAndStaysPlainItself) {
    TestGame game;
    StartSpecial(game);
    SetSpecialBoard(
        "R  Rd R  R  .  .  .  .  B\n"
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
    // GetGridArray takes the column first, then the row: (8, 0) is the right end of the top row,
    // where the picture shows BD.
    const Ball* cursed = GridManager::Instance()->BallByGrid().Get(GridManager::Instance()->GetGridArray(8, 0));
    ASSERT_NE(cursed, nullptr);
    // The picture proves only that the kind was set. A ball can have the kind and still look
    // plain, so the effect object attached to it is checked separately.
    EXPECT_NE(cursed->EffObj.get(), nullptr) << "the devil's mark flew onto the cursed ball";
}

// Five balls make the line but the armoured one stays, so the turn must pay for four. The score is
// compared with the game's own figure for four balls, not with a number written here, so the test
// keeps its meaning if the scoring formula changes.
TEST(SpecialEffects, ArmourScoresOnlyTheBallsThatGoAndTheThirdLineTakesIt) {
    TestGame game;
    StartSpecial(game);
    GridManager& board = *GridManager::Instance();
    // GetScore leaves its result in `board.score`, so it must be read right away, before the
    // played line has points worked out in the same field.
    board.GetScore(4, false);
    const int fourBalls = board.score;
    SetSpecialBoard(
        "R  Ra R  R  .  .  .  .  .\n"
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

// Puts one marked ball into an otherwise plain line and looks at each payout in every case, also
// those that must not happen: a gold ball may not freeze the drops, a freeze ball may not double
// the score. In all the cases the five balls of the line leave the board, so the base score is the
// same.
TEST(SpecialEffects, BallsLeavingTheBoardPayGoldFreezeDropsAndDoubleTheScore) {
    struct Case {
        const char* mark;
        // `gold` is the gain over what the player had before the move, whereas `freeze` is the
        // value expected in the dump itself.
        int gold, freeze;
        bool doubled;
    };
    // The last case has no mark and serves as the control: a plain line pays no gold, freezes
    // nothing and scores the single amount.
    const std::vector<Case> cases = {{"$", 2, 0, false}, {"f", 0, 2, false}, {"+", 0, 0, true}, {"", 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("mark ") + c.mark);
        TestGame game;
        StartSpecial(game);
        GridManager& board = *GridManager::Instance();
        board.GetScore(5, false);
        const int fiveBalls = board.score;
        // Taken before the move, so that the check measures the gain alone and does not depend on
        // how much gold a player starts with.
        const int gold = game.Dump()["gold"].get<int>();
        // With the mark "$" the row begins "R  R$ R  R", with an empty mark "R  R R  R". The cells
        // are told apart by spaces, so the uneven padding is harmless, and PutMarked leaves a
        // one-character cell plain. The std::string is needed because two character pointers
        // cannot be joined with +.
        SetSpecialBoard("R  R" + std::string(c.mark) +
                        " R  R  .  .  .  .  .\n"
                        ".  .  .  .  .  .  .  .  B\n"
                        ".  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n"
                        ".  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n"
                        "G  .  .  .  R  .  .  .  .\n");
        PlayTheLine(game);
        EXPECT_EQ(game.Dump()["gold"].get<int>(), gold + c.gold);
        // The gold ball's coins fly to the gold count.
        EXPECT_EQ(game.Dump()["coins_in_flight"].get<int>() > 0, c.gold > 0);
        // The full 2 is still there because a turn that completes a line has no drop that could
        // use any of it up.
        EXPECT_EQ(game.Dump()["freeze"].get<int>(), c.freeze);
        EXPECT_EQ(game.Dump()["score"].get<int>(), c.doubled ? 2 * fiveBalls : fiveBalls);
        EXPECT_TRUE(LiveCountsMatchTheBalls());
    }
}

// The frost ball goes before the gold ball beside it in the line; the gold ball still goes
// as a gold ball, and only the ball that stays is frosted.
TEST(SpecialEffects, AFrostBallInALineLetsTheOtherBallsOfTheLineGoAsTheyAre) {
    TestGame game;
    StartSpecial(game);
    // The gold count is what shows whether the gold ball kept its kind. A ball has one kind at a
    // time, so frosting it would replace gold with frost and the two coins would not be paid.
    const int gold = game.Dump()["gold"].get<int>();
    // The frost ball at (2,0) has the gold ball at (1,0) and the yellow ball at (2,1) in its
    // block. The first belongs to the line and must go unfrosted; the second stays and turns into
    // YI. The blue ball at (8,1) is out of reach and keeps its plain look.
    SetSpecialBoard(
        "R  R$ Ri R  .  .  .  .  .\n"
        ".  .  Y  .  .  .  .  .  B\n"
        ".  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n"
        ".  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n"
        "G  .  .  .  R  .  .  .  .\n");
    PlayTheLine(game);
    EXPECT_EQ(game.Dump()["gold"].get<int>(), gold + 2);
    EXPECT_EQ(Compact(SpecialPicture()), Compact(". . . . . . . . .\n"
                                                 ". . YI . . . . . B\n"
                                                 ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n"
                                                 ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n"
                                                 "G . . . . . . . .\n"));
    EXPECT_TRUE(LiveCountsMatchTheBalls());
}

// The score ball is not part of the line: the row bomb reaches it at (7,0). Five balls of the line
// and this one make six, and the doubling covers all six, not just the ball that carries it.
TEST(SpecialEffects, AScoreBallCaughtByABombStillDoublesTheRemoval) {
    TestGame game;
    StartSpecial(game);
    GridManager& board = *GridManager::Instance();
    board.GetScore(6, false);
    const int sixBalls = board.score;
    SetSpecialBoard(
        "R  R- R  R  .  .  .  Y+ .\n"
        ".  .  .  .  .  .  .  .  B\n"
        ".  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n"
        ".  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n"
        "G  .  .  .  R  .  .  .  .\n");
    PlayTheLine(game);
    EXPECT_EQ(game.Dump()["score"].get<int>(), 2 * sixBalls);
}

// Taps by itself instead of calling PlayTheLine, because that helper returns only when the balls
// are already gone, and this test has to look at the board in the middle of the removal.
TEST(SpecialEffects, ADestroyRemovalWaitsLongerBeforeTheBallsGo) {
    TestGame game;
    StartSpecial(game);
    SetSpecialBoard(
        "R  Rx R  R  .  .  .  .  .\n"
        ".  .  .  .  .  .  .  .  B\n"
        ".  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n"
        ".  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n"
        "G  .  .  .  R  .  .  .  .\n");
    TapCell(game, kFromX, kFromY);
    TapCell(game, kToX, kToY);
    // The walk of eight steps takes 0.8 s; a plain line would be gone 0.2 s later.
    ASSERT_TRUE(WaitFor(game, "State_GameRemoveBall"));
    // Longer than the 0.2 s after which a plain line is gone, so a ball still standing now proves
    // the longer wait. The second step brings the total to 0.65 s, by which time the removal must
    // have happened: the two checks hold the delay between these bounds.
    game.Advance(0.35);
    // The cell at (0,0) holds a plain red ball of the line, not the destroy ball, so the check is
    // about the wait of the whole removal.
    EXPECT_NE(GridManager::Instance()->BallByGrid().Get(GridManager::Instance()->GetGridArray(0, 0)), nullptr);
    game.Advance(0.3);
    EXPECT_EQ(GridManager::Instance()->BallByGrid().Get(GridManager::Instance()->GetGridArray(0, 0)), nullptr);
}

// The corner has two side neighbours, (1,0) and (0,1), and a blue ball stands on each, so a
// walking ball cannot get in. The target differs from that of the other tests, which is why the
// taps are written out.
TEST(SpecialEffects, AJumpBallReachesACellNoPathLeadsTo) {
    TestGame game;
    StartSpecial(game);
    SetSpecialBoard(
        ".  B  .  .  .  .  .  .  .\n"
        "B  .  .  .  .  .  .  .  .\n"
        ".  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n"
        ".  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n"
        ".  .  .  .  Yj .  .  .  .\n");
    TapCell(game, 4, 8);
    TapCell(game, 0, 0);
    ASSERT_TRUE(WaitFor(game, "State_GameMoveBall"));
    const Ball* jumped = GridManager::Instance()->BallByGrid().Get(GridManager::Instance()->GetGridArray(0, 0));
    ASSERT_NE(jumped, nullptr);
    // Finding some ball in the corner is not enough: this move makes no line, so the preview drops
    // and one of its balls could have landed there. SetSpecialBoard made the preview plain, so the
    // jump kind identifies the ball that was moved, and shows as well that a jump does not use the
    // kind up.
    EXPECT_EQ(jumped->SpecialBallType, SpecialBallType::Jump);
}

TEST(SpecialEffects, TheHammerOnABombEndsItsLifeWithoutClearingAnything) {
    TestGame game;
    StartSpecial(game);
    // One row is enough: SetSpecialBoard empties the whole board first and fills only the rows it
    // is given.
    SetSpecialBoard("R- R  R  .  .  .  .  .  .\n");
    GridManager& board = *GridManager::Instance();
    // The two calls are made directly, without the prop's button. The kind is ended first, while
    // the ball still stands in its cell; after RemoveOneBall there would be no ball left there to
    // look the kind up on.
    board.PropDestroySpecialBall(board.GetGridArray(0, 0));
    board.RemoveOneBall(board.GetGridArray(0, 0));
    // Nine cells and the eight spaces between them make 17 characters, which is the top row. The
    // two red balls beside the bomb must still be there.
    EXPECT_EQ(Compact(SpecialPicture()).substr(0, 17), ". R R . . . . . .");
    // PutMarked counted this bomb live, so the count has to come down from 1 even though the bomb
    // never went off.
    EXPECT_EQ(SpecialBall::Instance().LiveCount(SpecialBallType::Bomb), 0);
}

TEST(SpecialEffects, OutsideTheSpecialModeKindsDoNothing) {
    TestGame game;
    StartMode(game, "Classic9x9Btn");
    SetBoard(
        "R R R R . . . B .\n"
        ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n"
        ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n"
        "G . . . R . . . .\n");
    GridManager& board = *GridManager::Instance();
    // The kind is forced onto the second ball of the line by hand, since SetBoard gets a picture
    // of plain colours. This gives the round a ball that would matter in the special mode, and the
    // test shows that the mode, not the ball, decides.
    board.BallByGrid().Get(board.GetGridArray(1, 0))->LoadGameSetBombBallType(SpecialBallType::Bomb, 0);
    PlayTheLine(game);
    // The line covers columns 0 to 4, so the blue ball at column 7 could only be taken by an
    // effect.
    EXPECT_NE(board.BallByGrid().Get(board.GetGridArray(7, 0)), nullptr) << "no bomb outside the special mode";
}

}  // namespace

// A bomb, a destroy ball and a split ball show a picture of their own instead of the ball's;
// on the skin that marks each colour with a symbol they carry the ball in a corner, and
// putting that skin on or off mid-round redraws them.
TEST(SpecialLook, KindsWithAPictureOfTheirOwnShowTheColourOnTheSymbolSkin) {
    TestGame game;
    StartSpecial(game);
    SetSpecialBoard(
        "B-  Y|  G#  Rx  Ps  .  .  .  .\n"
        ".  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n"
        ".  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n"
        ".  .  .  .  .  .  .  .  .\n.  .  .  .  .  .  .  .  .\n");
    GridManager& board = *GridManager::Instance();
    // Follows the chain from cell to ball, effect, "Colour" child and image, and gives an empty
    // string wherever a link is missing. An empty result therefore means that no colour picture is
    // shown, whatever the reason, and a missing node cannot crash the test.
    auto chipOf = [&](int x) -> std::string {
        const Ball* ball = board.BallByGrid().Get(board.GetGridArray(x, 0));
        const engine::Node* effect = ball ? ball->EffObj.get() : nullptr;
        const engine::Node* chip = effect ? effect->FindChild("Colour") : nullptr;
        const auto* picture = chip ? chip->GetComponent<engine::Image>() : nullptr;
        return picture ? picture->sprite() : std::string();
    };
    for (int x = 0; x < 5; ++x) EXPECT_EQ(chipOf(x), "") << "a chip on skin 0 at " << x;
    GameSave::Instance().SetUseSkinID(3);
    // Storing the skin number does not touch the balls on the board; this call redraws them. It
    // must follow the setter, or they would be drawn for the skin that was set before.
    BallManager::Instance()->UpdateBallSkin();
    // Colour numbers of the balls in columns 0 to 4, in the order B, Y, G, R, P of the picture
    // above. They have to be changed together with it: column 4 holds the split ball Ps, so its
    // chip must be the sprite of colour 6.
    const std::vector<int> colours = {1, 0, 2, 3, 6};
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(chipOf(x), Ball::SpritePath(3, colours[static_cast<size_t>(x)])) << "at " << x;
    GameSave::Instance().SetUseSkinID(0);
    BallManager::Instance()->UpdateBallSkin();
    for (int x = 0; x < 5; ++x) EXPECT_EQ(chipOf(x), "") << "a chip left after the skin came off at " << x;
    // Redrawing swaps effect objects only; a ball whose kind was set afresh on the way could be
    // counted twice, and that would show here.
    EXPECT_TRUE(LiveCountsMatchTheBalls());
}

// Every effect and picture the kinds name is there, and every picture inside an effect too:
// a missing one would leave a special ball looking plain.
TEST(SpecialLook, EveryEffectAndPictureOfTheKindsExists) {
    TestGame game;
    // The names are gathered first and loaded in one loop below. Some prefabs exist once, others
    // once for each of the seven colours, numbered 0 to 6. An effect added to the game is covered
    // only after its name is added to these lists.
    std::vector<std::string> prefabs = {"Prefabs/huimie_SkeletonData", "Prefabs/Special_Freeze_Prop",
                                        "FXPrefabs/MagicIce",          "FXPrefabs/Bomb",
                                        "FXPrefabs/Bomb_PE",           "FXPrefabs/Lightning"};
    for (const char* kind : {"AddScore", "AddGold", "Colours", "Obstacle", "Armour", "Cobweb", "Frost_1", "Armour_1",
                             "Freeze", "Frost", "Discolor", "Devil", "Devil_1", "Cobweb_1"})
        prefabs.push_back(std::string("Prefabs/Special_") + kind);
    // Filled from two sources: the pictures named directly in the colour loop, and those found
    // inside the prefabs while they are walked. The check on them must therefore wait until every
    // prefab has been loaded.
    std::vector<std::string> sprites;
    for (int c = 0; c < 7; ++c) {
        const std::string colour = std::to_string(c);
        for (const char* kind : {"Lightning", "Jump", "Split"})
            prefabs.push_back(std::string("Prefabs/Special_") + kind + "_" + colour);
        prefabs.push_back("Prefabs/MagicExplosion_" + colour);
        for (const char* picture : {"Bomb1_", "Bomb_", "Destroy_"})
            sprites.push_back(std::string("Sprites/SpecialBallImg/") + picture + colour);
    }
    // A common parent for all the instances, so that one Destroy at the end clears them from the
    // scene.
    engine::Node* holder = game.app().scene().root()->CreateChild("SpecialLookCheck");
    for (const std::string& prefab : prefabs) {
        SCOPED_TRACE(prefab);
        engine::Node* made = engine::Resources::Instantiate(prefab, holder);
        // A missing prefab ends the test at once, as there is no node to walk. Missing sprites are
        // only noted with EXPECT, so one run lists them all.
        ASSERT_NE(made, nullptr);
        std::vector<const engine::Node*> nodes{made};
        // Walks the tree level by level, with the vector serving as the queue: children are
        // appended while the loop is still going, and the size is read anew each time. It must go
        // by index, because push_back may move the storage and would invalidate iterators.
        for (size_t i = 0; i < nodes.size(); ++i) {
            for (size_t k = 0; const engine::Node* child = nodes[i]->child(k); ++k) nodes.push_back(child);
            // Images without a sprite name are passed over: they name no file that could be
            // missing.
            if (const auto* picture = nodes[i]->GetComponent<engine::Image>(); picture && !picture->sprite().empty())
                sprites.push_back(picture->sprite());
        }
    }
    for (const std::string& sprite : sprites) EXPECT_TRUE(engine::Resources::SpriteFile(sprite).has_value()) << sprite;
    engine::Node::Destroy(holder);
}
