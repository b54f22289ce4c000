// The board inside the whole game: a new round builds it and the first drop lands on it.
#include <gtest/gtest.h>

#include "board/BoardInvariants.h"
#include "board/GridManager.h"
#include "support/TestGame.h"

namespace {

TEST(BoardInRound, ANewClassicRoundDropsTwoBallsOnAFreshNineBoard) {
    TestGame game;
    game.AcceptAgreementAndLogIn();
    game.Tap("UI_Lobby/BG/Classic9x9Btn");
    game.Advance(1.5);
    GridManager* board = GridManager::Instance();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->UseGridList().size(), 81u);
    EXPECT_EQ(board->OccupyGridList().size(), 2u);
    EXPECT_TRUE(BoardInvariantsHold(*board));
    for (Grid* cell : board->OccupyGridList()) EXPECT_NE(board->BallByGrid().Get(cell), nullptr);
}

}  // namespace
