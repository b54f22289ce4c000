// The operations that change which cell holds which ball: each keeps every cell in exactly
// one of the free and occupied lists, and refuses (changing nothing) what would break that.
#include <gtest/gtest.h>

#include <functional>

#include "board/BoardFixture.h"
#include "board/Round.h"

namespace board_test {
namespace {

using Occupancy = BoardTest;

TEST_F(Occupancy, EachOperationLeavesTheBoardConsistent) {
    struct Case {
        const char* what;
        std::vector<std::string> before;
        std::function<bool()> act;
        bool accepted;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"a ball onto a free cell",
         {"Y . ."},
         [this] { return board().PlaceBall(Cell(1, 0), NewBall('B')); },
         true,
         {"Y B ."}},
        {"a ball onto a taken cell",
         {"Y . ."},
         [this] { return board().PlaceBall(Cell(0, 0), NewBall('B')); },
         false,
         {"Y . ."}},
        {"a ball that stands elsewhere already",
         {"Y . ."},
         [this] { return board().PlaceBall(Cell(1, 0), BallAt(0, 0)); },
         false,
         {"Y . ."}},
        {"a ball off the board",
         {"Y . ."},
         [this] { return board().PlaceBall(Cell(7, 0), NewBall('B')); },
         false,
         {"Y . ."}},
        {"a move to a free cell",
         {"Y . .", "B . ."},
         [this] { return board().MoveOneBall(Cell(0, 0), Cell(2, 1)); },
         true,
         {". . .", "B . Y"}},
        {"a move onto a ball",
         {"Y B ."},
         [this] { return board().MoveOneBall(Cell(0, 0), Cell(1, 0)); },
         false,
         {"Y B ."}},
        {"a move from an empty cell",
         {"Y . ."},
         [this] { return board().MoveOneBall(Cell(1, 0), Cell(2, 0)); },
         false,
         {"Y . ."}},
        {"a move onto a cell reserved for the drop",
         {"Y . ."},
         [this] {
             board().CreateMoveGrid();
             return board().MoveOneBall(Cell(0, 0), board().randomGridList().front());
         },
         false,
         {"Y . ."}},
        {"a swap of two balls",
         {"Y . B"},
         [this] { return board().SwapBalls(Cell(0, 0), Cell(2, 0)); },
         true,
         {"B . Y"}},
        {"a swap with an empty cell",
         {"Y . ."},
         [this] { return board().SwapBalls(Cell(0, 0), Cell(1, 0)); },
         false,
         {"Y . ."}},
        {"a ball taken off",
         {"Y B ."},
         [this] {
             board().RemoveOneBall(Cell(0, 0));
             return true;
         },
         true,
         {". B ."}},
        {"an empty cell taken off",
         {"Y . ."},
         [this] {
             board().RemoveOneBall(Cell(1, 0));
             return true;
         },
         true,
         {"Y . ."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(GameModel::Classic7x7, c.before);
        engine::Log::ClearRecent();
        EXPECT_EQ(c.act(), c.accepted);
        EXPECT_EQ(Picture(), Drawn(c.after));
        EXPECT_TRUE(BoardInvariantsHold(board()));
        // What a refusal leaves behind must still be consistent; the invariants see a cell
        // half moved from one list to the other.
        if (!c.accepted) {
            EXPECT_NE(engine::Log::Recent(), "") << "a refusal says why";
        }
    }
}

TEST_F(Occupancy, ADropReservesLandsAndGivesBackItsCells) {
    Build(GameModel::Classic7x7, {"Y . ."});
    Round::Instance().SetLevel(2);  // three balls a drop
    board().CreateMoveGrid();
    ASSERT_EQ(board().randomGridList().size(), 3u);
    const std::vector<Grid*> reserved = board().randomGridList();
    for (Grid* cell : reserved) EXPECT_FALSE(board().IsFree(cell)) << CellName(cell);
    EXPECT_TRUE(BoardInvariantsHold(board()));

    // The first ball lands; the last reservation is given back unused.
    board().AddObstacle(0, NewBall('G'));
    EXPECT_EQ(board().ReleaseLastDropCell(), reserved[2]);
    EXPECT_TRUE(board().IsFree(reserved[2]));
    EXPECT_EQ(board().randomGridList().size(), 2u);
    EXPECT_TRUE(BoardInvariantsHold(board()));
    // A landed ball keeps its cell when its reservation is given back.
    EXPECT_EQ(board().ReleaseLastDropCell(), reserved[1]);
    EXPECT_EQ(board().ReleaseLastDropCell(), reserved[0]);
    EXPECT_NE(board().BallByGrid().Get(reserved[0]), nullptr);
    EXPECT_FALSE(board().IsFree(reserved[0]));
    EXPECT_EQ(board().ReleaseLastDropCell(), nullptr) << "nothing left to give back";
    EXPECT_EQ(board().NoOccupyGridList().size(), 49u - 2u);
    EXPECT_TRUE(BoardInvariantsHold(board()));
}

}  // namespace
}  // namespace board_test
